#include "sections/wmi/wmi_information.h"

#include <functional>
#include <new>

#include "machines/machine_fixture.h"
#include "machines/scanner_pc_inventory.h"

using sections::wmi::CollectWmiInformation;

namespace {

using platform::WmiValue;
using scanner_pc::Instances;
using scanner_pc::Null;
using scanner_pc::Property;

const std::string kScannerPc =
    "*** WMI INFORMATION ***\r\n"
    "CPU registry : \t\tIntel(R) Core(TM) i7-8700 CPU @ 3.20GHz; x86 Family 6 Model 158 "
    "Stepping 10; 3192 MHz;\r\n"
    "CPU count: \t\t12;  \r\n"
    "CPU maximal speed: \t3192 MHz;  \r\n"
    "CPU current speed: \t3192 MHz;  \r\n"
    "CPU usage: \t\t7 %;  \r\n"
    "Video device name: \tVexa UHD Graphics 630;  \r\n"
    "Video RAM: \t\t1024 MB;  \r\n"
    "Video driver version: \t26.20.100.7262;  \r\n"
    "Video driver date: \t\t2019.09.26;  \r\n"
    "Video device name: \tVexa UHD Graphics 630;  \r\n"
    "Video RAM: \t\t512 MB;  \r\n"
    "Video driver version: \t10.0.19041.1;  \r\n"
    "Video settings: \t\t( width x height x bits per pixel @ refresh ) = ( 1920 x 1080 x 32 @ 60 );"
    "  \r\n"
    "MB manufacturer: \t\tHavrel Systems;  \r\n"
    "MB name: \t\tBase Board;  \r\n"
    "MB product: \t\t0X8DXD;  \r\n"
    "Computer manufacturer: \t\tHavrel Systems;  \r\n"
    "Computer model: \t\tProdesk 7;  \r\n"
    "BIOS manufacturer: \t\tHavrel Systems;  \r\n"
    "BIOS name: \t\t1.14.0;  \r\n"
    "BIOS version: \t\tHAVREL - 1072009;  \r\n"
    "Network: \t\t\tEthernet Connection (7) I219-LM -> A4:BB:6D:12:34:56  \r\n"
    " \t\t\tVexa Wireless-AC 9560 -> DC:71:96:AB:CD:EF;  \r\n"
    "IDE Controller: \t\tStandard SATA AHCI Controller ; PCI\\VEN_8086&DEV_A282\\3&11583659&0&B8;"
    "\r\n"
    "USB Controller: \t\tStandard Enhanced PCI to USB Host Controller; ( ~ USB 2.0 ) ; "
    "PCI\\VEN_8086&DEV_1E2D\\3&11583659&0&D0;  \r\n"
    "USB Controller: \t\tUSB xHCI Compliant Host Controller; ( ~ USB 3.0 ) ; "
    "PCI\\VEN_8086&DEV_A2AF\\3&11583659&0&A0;\r\n"
    "Sound card name: \t\tSonari High Definition Audio;  \r\n"
    "Sound card description: \tSonari High Definition Audio;  \r\n"
    "Sound card manufacturer: \tSonari;  \r\n"
    "On-board device description: \tOnboard IGD\t  Device type: \t3;\r\n"
    "Printer: \t\t\tPDF Writer    Port:   PORTPROMPT:;  \r\n"
    "Printer: \t\t\tOffice Laser 400   (default)  Port:   IP_192.168.1.20;\r\n";

const char kUsbWarning[] =
    "Check if computer really has USB 2.0 port and its drivers are properly installed !";
const char kXhciLine[] =
    "USB Controller: \t\tUSB xHCI Compliant Host Controller; ( ~ USB 3.0 ) ; "
    "PCI\\VEN_8086&DEV_A2AF\\3&11583659&0&A0;\r\n";

class WmiInformationTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    scanner_pc::Describe();
  }
};

// The scanner PC's text with every `from` replaced by `to`.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  if (from.empty()) return text;
  size_t at = text.find(from);
  if (at == std::string::npos) return "<not in the scanner PC's text: " + from + ">";
  for (; at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

TEST_F(WmiInformationTest, ATypicalScannerPc) {
  EXPECT_EQ(CollectWmiInformation(), kScannerPc);
  std::vector<std::string> queries;
  for (const std::string& call : fake::Wmi().calls)
    if (call.rfind("ExecQuery ", 0) == 0) queries.push_back(call.substr(10 + 14));
  EXPECT_EQ(queries, (std::vector<std::string>{
                         "Win32_ComputerSystem", "Win32_Processor", "Win32_DisplayConfiguration",
                         "Win32_VideoController", "Win32_BaseBoard", "Win32_BIOS",
                         "Win32_USBController", "Win32_IDEController", "Win32_SoundDevice",
                         "Win32_OnBoardDevice", "Win32_Printer",
                         "Win32_NetworkAdapterConfiguration"}));
  EXPECT_EQ(fake::Wmi().liveObjects, 0);
  EXPECT_EQ(fake::Wmi().calls.back(), "CoUninitialize");
  EXPECT_EQ(fake::Registry().openKeys, 0);
}

TEST_F(WmiInformationTest, WhatChangesTheText) {
  struct Case {
    const char* what;
    std::function<void()> change;
    std::string from;
    std::string to;
  };
  const std::string usbLines =
      "USB Controller: \t\tStandard Enhanced PCI to USB Host Controller; ( ~ USB 2.0 ) ; "
      "PCI\\VEN_8086&DEV_1E2D\\3&11583659&0&D0;  \r\n" +
      std::string(kXhciLine);
  const Case cases[] = {
      {"no processor instance", [] { Instances("Win32_Processor").clear(); },
       "CPU maximal speed: \t3192 MHz;  \r\nCPU current speed: \t3192 MHz;  \r\n"
       "CPU usage: \t\t7 %;  \r\n",
       ""},
      {"null load percentage",
       [] { Property("Win32_Processor", 0, "LoadPercentage") = Null(); },
       "CPU usage: \t\t7 %;", "CPU usage: \t\t%;"},
      {"later instances win",
       [] {
         fake::Wmi().AddInstance("Win32_Processor",
                                 {{"MaxClockSpeed", WmiValue::Int32(2400)},
                                  {"CurrentClockSpeed", WmiValue::Int32(800)}});
       },
       "CPU maximal speed: \t3192 MHz;  \r\nCPU current speed: \t3192 MHz;  \r\n"
       "CPU usage: \t\t7 %;",
       "CPU maximal speed: \t2400 MHz;  \r\nCPU current speed: \t800 MHz;  \r\n"
       "CPU usage: \t\t%;"},
      {"no processor registry key", [] { fake::Registry().Clear(); },
       "CPU registry : \t\tIntel(R) Core(TM) i7-8700 CPU @ 3.20GHz; x86 Family 6 Model 158 "
       "Stepping 10; 3192 MHz;",
       "CPU registry : \t\t; ; 0 MHz;"},
      {"no SSE2", [] { fake::Processors().features.clear(); }, "CPU count:",
       "WARNING. SSE2 NOT SUPPORTED.\r\nCPU count:"},
      {"WMI counts more processors than the platform",
       [] { Property("Win32_ComputerSystem", 0, "NumberOfProcessors") = WmiValue::Int32(16); },
       "CPU count: \t\t12;", "CPU count: \t\t16;"},
      {"no processor counted by WMI or the platform",
       [] {
         Property("Win32_ComputerSystem", 0, "NumberOfProcessors") = WmiValue::Int32(0);
         fake::Processors().count = 0;
       },
       "CPU count: \t\t12;", "CPU count: \t\t0;"},
      {"adapter memory 0 and absent",
       [] {
         Property("Win32_VideoController", 0, "AdapterRAM") = WmiValue::Int32(0);
         Instances("Win32_VideoController")[1].erase(Instances("Win32_VideoController")[1].begin());
       },
       "Video device name: \tVexa UHD Graphics 630;  \r\nVideo RAM: \t\t1024 MB;  \r\n"
       "Video driver version: \t26.20.100.7262;  \r\nVideo driver date: \t\t2019.09.26;  \r\n"
       "Video device name: \tVexa UHD Graphics 630;  \r\nVideo RAM: \t\t512 MB;  \r\n"
       "Video driver version: \t10.0.19041.1;  \r\n",
       ""},
      // 3 GiB arrive as a negative 32-bit number; the adapter still shows.
      {"adapter memory of 2 GiB or more",
       [] { Property("Win32_VideoController", 0, "AdapterRAM") = WmiValue::Int32(-1073741824); },
       "Video RAM: \t\t1024 MB;", "Video RAM: \t\t3072 MB;"},
      {"adapter memory of one byte",
       [] { Property("Win32_VideoController", 1, "AdapterRAM") = WmiValue::Int32(1); },
       "Video RAM: \t\t512 MB;", "Video RAM: \t\t1 MB;"},
      {"no display device name",
       [] { Property("Win32_DisplayConfiguration", 0, "DeviceName") = Null(); },
       "Video device name: \tVexa UHD Graphics 630;  \r\n", ""},
      {"short driver date",
       [] { Property("Win32_VideoController", 0, "DriverDate") = WmiValue::Text(u"201"); },
       "2019.09.26;", "201..;"},
      {"no display mode", [] { fake::Display().hasMode = false; },
       "Video settings: \t\t( width x height x bits per pixel @ refresh ) = ( 1920 x 1080 x 32 @ "
       "60 );  \r\n",
       ""},
      {"width 1024 with empty height",
       [] {
         Property("Win32_DisplayConfiguration", 0, "PelsWidth") = WmiValue::Int32(1024);
         Property("Win32_DisplayConfiguration", 0, "PelsHeight") = Null();
       },
       "", ""},
      {"usb2 and usb3 in one title",
       [] {
         Property("Win32_USBController", 1, "Name") =
             WmiValue::Text(u"Dual USB2/USB3 Root Hub Host Controller Bridge");
       },
       "USB xHCI Compliant Host Controller; ( ~ USB 3.0 )",
       "Dual USB2/USB3 Root Hub Host Controller Bridge; ( ~ USB 2.0 ); ( ~ USB 3.0 )"},
      {"a title ending in EHCI is not tagged by the blank rule",
       [] {
         Instances("Win32_USBController").pop_back();
         Property("Win32_USBController", 0, "Name") = WmiValue::Text(u"PCI to USB EHCI");
         Property("Win32_USBController", 0, "Description") = WmiValue::Text(u"");
       },
       usbLines,
       "USB Controller: \t\tPCI to USB EHCI ; PCI\\VEN_8086&DEV_1E2D\\3&11583659&0&D0;  \r\n" +
           std::string(kUsbWarning) + "\r\n"},
      {"ENHANCED in capitals, and the longer description as title",
       [] {
         Property("Win32_USBController", 0, "Name") = WmiValue::Text(u"Host");
         Property("Win32_USBController", 0, "Description") = WmiValue::Text(u"ENHANCED Host");
       },
       "Standard Enhanced PCI to USB Host Controller; ( ~ USB 2.0 )", "ENHANCED Host; ( ~ USB 2.0 )"},
      {"equally long texts: the name and the device id win",
       [] {
         Property("Win32_IDEController", 0, "Name") = WmiValue::Text(u"SATA Port A");
         Property("Win32_IDEController", 0, "Description") = WmiValue::Text(u"SATA Port B");
         Property("Win32_IDEController", 0, "DeviceID") = WmiValue::Text(u"PCI\\1");
         Property("Win32_IDEController", 0, "PNPDeviceID") = WmiValue::Text(u"PCI\\2");
       },
       "IDE Controller: \t\tStandard SATA AHCI Controller ; PCI\\VEN_8086&DEV_A282\\3&11583659&0&B8;",
       "IDE Controller: \t\tSATA Port A ; PCI\\1;"},
      {"a controller known only by its id",
       [] {
         Property("Win32_USBController", 0, "Name") = Null();
         Property("Win32_USBController", 0, "Description") = Null();
         Property("Win32_USBController", 0, "DeviceID") = WmiValue::Text(u"USB\\ROOT");
       },
       "Standard Enhanced PCI to USB Host Controller; ( ~ USB 2.0 ) ; "
       "PCI\\VEN_8086&DEV_1E2D\\3&11583659&0&D0;",
       "PCI\\VEN_8086&DEV_1E2D\\3&11583659&0&D0;"},
      {"a controller without an id",
       [] {
         Property("Win32_USBController", 1, "DeviceID") = Null();
         Property("Win32_USBController", 1, "PNPDeviceID") = Null();
       },
       kXhciLine, "USB Controller: \t\tUSB xHCI Compliant Host Controller; ( ~ USB 3.0 );\r\n"},
      {"no USB controller", [] { Instances("Win32_USBController").clear(); }, usbLines,
       std::string(kUsbWarning) + "\r\n"},
      {"the USB query fails",
       [] { fake::Wmi().failingQueries.insert("SELECT * FROM Win32_USBController"); }, usbLines,
       std::string(kUsbWarning) + "\r\n"},
      {"no IP-enabled adapter",
       [] {
         for (size_t i = 0; i < 3; ++i)
           Property("Win32_NetworkAdapterConfiguration", i, "IPEnabled") = WmiValue::Boolean(false);
         Property("Win32_NetworkAdapterConfiguration", 0, "MACAddress") =
             WmiValue::Text(u"00:00:00:00:00:01");
       },
       "Network: \t\t\tEthernet", "Network: \t\t\tWAN Miniport (IP) -> 00:00:00:00:00:01  \r\n"
                                  " \t\t\tEthernet"},
      {"addresses of 2 characters are left out",
       [] {
         Property("Win32_NetworkAdapterConfiguration", 2, "MACAddress") = WmiValue::Text(u"DC");
       },
       "A4:BB:6D:12:34:56  \r\n \t\t\tVexa Wireless-AC 9560 -> DC:71:96:AB:CD:EF;",
       "A4:BB:6D:12:34:56;"},
      {"no network adapter",
       [] { Instances("Win32_NetworkAdapterConfiguration").clear(); },
       "Network: \t\t\tEthernet Connection (7) I219-LM -> A4:BB:6D:12:34:56  \r\n"
       " \t\t\tVexa Wireless-AC 9560 -> DC:71:96:AB:CD:EF;  \r\n",
       ""},
      {"an on-board device and a printer without names",
       [] {
         Property("Win32_OnBoardDevice", 0, "Description") = Null();
         Property("Win32_Printer", 1, "Name") = WmiValue::Text(u"");
       },
       "On-board device description: \tOnboard IGD\t  Device type: \t3;\r\n"
       "Printer: \t\t\tPDF Writer    Port:   PORTPROMPT:;  \r\n"
       "Printer: \t\t\tOffice Laser 400   (default)  Port:   IP_192.168.1.20;\r\n",
       "Printer: \t\t\tPDF Writer    Port:   PORTPROMPT:;\r\n"},
  };
  for (const Case& c : cases) {
    fake::ResetMachine();
    scanner_pc::Describe();
    c.change();
    EXPECT_EQ(CollectWmiInformation(), Replaced(kScannerPc, c.from, c.to)) << c.what;
    EXPECT_EQ(fake::Wmi().liveObjects, 0) << c.what;
  }
}

// Without a computer-system instance the count is the platform's alone.
TEST_F(WmiInformationTest, WithoutAComputerSystemTheCountIsThePlatforms) {
  Instances("Win32_ComputerSystem").clear();
  fake::Processors().count = 0;
  const std::string text = CollectWmiInformation();
  EXPECT_NE(text.find("CPU count: \t\t0;  \r\n"), std::string::npos) << text;
  fake::Processors().count = 3;
  EXPECT_NE(CollectWmiInformation().find("CPU count: \t\t3;  \r\n"), std::string::npos);
}

TEST_F(WmiInformationTest, NoUsableScreenSizeOrNoWmiGivesNoText) {
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"width and height 0",
       [] {
         Property("Win32_DisplayConfiguration", 0, "PelsWidth") = WmiValue::Int32(0);
         Property("Win32_DisplayConfiguration", 0, "PelsHeight") = WmiValue::Int32(0);
       }},
      {"no display configuration", [] { Instances("Win32_DisplayConfiguration").clear(); }},
      {"the last display configuration has no size",
       [] { fake::Wmi().AddInstance("Win32_DisplayConfiguration", {}); }},
      {"the connection does not open", [] { fake::Wmi().failingStep = fake::WmiOpenStep::kConnect; }},
  };
  for (const Case& c : cases) {
    fake::ResetMachine();
    scanner_pc::Describe();
    c.change();
    EXPECT_EQ(CollectWmiInformation(), "") << c.what;
    EXPECT_EQ(fake::Wmi().liveObjects, 0) << c.what;
    EXPECT_EQ(fake::Wmi().calls.back(), "CoUninitialize") << c.what;
    // The screen size is the last query: the video controllers are not asked.
    for (const std::string& call : fake::Wmi().calls)
      EXPECT_EQ(call.find("Win32_VideoController"), std::string::npos) << c.what;
  }
}

TEST_F(WmiInformationTest, AFailureWhileGatheringKeepsTheHeaderAndLeavesCom) {
  long nexts = 0;
  fake::Wmi().onNext = [&nexts] {
    if (++nexts == 6) throw std::bad_alloc();
  };
  EXPECT_EQ(CollectWmiInformation(), "*** WMI INFORMATION ***\r\n");
  EXPECT_EQ(fake::Wmi().liveObjects, 0);
  EXPECT_EQ(fake::Wmi().calls.back(), "CoUninitialize");
}

}  // namespace

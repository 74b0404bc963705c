#include "sections/usb/usb_tree.h"

#include <functional>
#include <string>

#include "machines/machine_fixture.h"
#include "machines/scanner_pc_devices.h"

namespace {

using fake::FakeUsbIo;
using sections::usb::ListUsbTree;

const std::string kEhciLine =
    "USB Root Hub: Standard Enhanced PCI to USB Host Controller; "
    "PCI\\VEN_8086&DEV_1E2D\\3&11583659&0&D0\r\n";
const std::string kHubLine = "      USB Hub: Generic USB Hub; USB\\VID_05E3&PID_0608\\5&1A2B3C&0&1\r\n";
const std::string kScannerLine =
    "            USB Device: VID=1fc9; PID=2017; REV=0200; Manufacturer[01]=KORAVEL; "
    "Product[02]=Lumora II Probe; \r\n";
const std::string kXhciLine =
    "USB Root Hub: USB xHCI Compliant Host Controller; PCI\\VEN_8086&DEV_A2AF\\3&11583659&0&A0\r\n";
const std::string kKeyboardLine =
    "      USB Device: VID=046d; PID=c31c; REV=6400; Manufacturer[01]=Havrel; "
    "Product[02]=USB Keyboard; \r\n";
const std::string kStickLine =
    "      USB Device: VID=0781; PID=5583; REV=0100; Manufacturer[01]=Verbat; "
    "Product[02]=Store N Go; SerialNumber[03]=4C530001; \r\n";
const std::string kTree =
    kEhciLine + kHubLine + kScannerLine + kXhciLine + kKeyboardLine + kStickLine + "\r\n";

FakeUsbIo& Usb() { return fake::UsbIo(); }
FakeUsbIo::Hub& RootHub20() { return Usb().HubAt(scanner_pc_devices::kEhciRootHub); }
FakeUsbIo::Hub& RootHub30() { return Usb().HubAt(scanner_pc_devices::kXhciRootHub); }
FakeUsbIo::Hub& ExternalHub() { return Usb().HubAt(scanner_pc_devices::kExternalHub); }
FakeUsbIo::Port& Scanner() { return ExternalHub().ports[3]; }
FakeUsbIo::Port& Keyboard() { return RootHub30().ports[1]; }
FakeUsbIo::Port& Stick() { return RootHub30().ports[3]; }
FakeUsbIo::Controller& Ehci() { return Usb().ControllerAt("\\\\.\\HCD0"); }

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  if (at == std::string::npos) return "<not in the scanner PC's tree: " + from + ">";
  return text.replace(at, from.size(), to);
}

class UsbTreeTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    nodes_ = scanner_pc_devices::Describe();
  }
  void TearDown() override {
    EXPECT_EQ(Usb().openHandles, 0) << "a device handle leaked";
    EXPECT_EQ(fake::DeviceSetup().openSets, 0);
  }
  scanner_pc_devices::Nodes nodes_;
};

TEST_F(UsbTreeTest, ATypicalScannerPc) {
  EXPECT_EQ(ListUsbTree(""), kTree);
  // The language is asked once per device, before its first string.
  int languageRequests = 0;
  for (const auto& asked : Usb().descriptorRequests) {
    if (asked.request.value == 0x0300) {
      ++languageRequests;
      EXPECT_EQ(asked.request.length, 4);
      EXPECT_EQ(asked.request.index, 0);
    } else {
      EXPECT_EQ(asked.request.length, 255);
      EXPECT_EQ(asked.request.index, 0x0409);
      EXPECT_EQ(asked.request.requestType, 0x80);
      EXPECT_EQ(asked.request.request, 6);
    }
  }
  EXPECT_EQ(languageRequests, 3);
  EXPECT_EQ(Usb().descriptorRequests.size(), 10u);
}

TEST_F(UsbTreeTest, ThePrefixLeadsATreeAndIsDroppedWithoutOne) {
  EXPECT_EQ(ListUsbTree("<usb>"), "<usb>" + kTree);
  Usb().controllers.clear();
  EXPECT_EQ(ListUsbTree("<usb>"), "");
}

TEST_F(UsbTreeTest, TenControllerNamesAreTried) {
  Usb().ControllerAt("\\\\.\\HCD10") = Ehci();
  EXPECT_EQ(ListUsbTree(""), kTree);
  std::vector<std::string> controllers;
  for (const std::string& path : Usb().opened) {
    if (path.rfind("\\\\.\\HCD", 0) == 0) controllers.push_back(path);
  }
  std::vector<std::string> expected;
  for (int n = 0; n <= 9; ++n) expected.push_back("\\\\.\\HCD" + std::to_string(n));
  EXPECT_EQ(controllers, expected);
}

struct Change {
  const char* name;
  std::function<void()> change;
  std::string expected;
};

class UsbTreeChangeTest : public UsbTreeTest, public ::testing::WithParamInterface<Change> {};

TEST_P(UsbTreeChangeTest, ChangesTheTree) {
  GetParam().change();
  EXPECT_EQ(ListUsbTree(""), GetParam().expected);
}

const std::string kScannerStrings = "Manufacturer[01]=KORAVEL; Product[02]=Lumora II Probe; \r\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, UsbTreeChangeTest,
    ::testing::Values(
        Change{"HubWithNoPorts", [] { ExternalHub().numberOfPorts = 0; },
               Replaced(kTree, kScannerLine, "")},
        Change{"AllZeroIds",
               [] {
                 Scanner().idVendor = 0;
                 Scanner().idProduct = 0;
                 Scanner().bcdDevice = 0;
               },
               Replaced(kTree, kScannerLine, "            USB Device: " + kScannerStrings)},
        Change{"NoStrings",
               [] {
                 Scanner().iManufacturer = 0;
                 Scanner().iProduct = 0;
               },
               Replaced(kTree, kScannerStrings, "\r\n")},
        Change{"SerialNumberAtIndexOneIsLabelledManufacturer",
               [] { Keyboard().iSerialNumber = 1; },
               Replaced(kTree, "Product[02]=USB Keyboard; \r\n",
                        "Product[02]=USB Keyboard; Manufacturer[01]=Havrel; \r\n")},
        Change{"SerialNumberAtIndexTwoIsLabelledProduct",
               [] { Keyboard().iSerialNumber = 2; },
               Replaced(kTree, "Product[02]=USB Keyboard; \r\n",
                        "Product[02]=USB Keyboard; Product[02]=USB Keyboard; \r\n")},
        Change{"SerialNumberAboveThreeIsLeftOut",
               [] {
                 Stick().iSerialNumber = 4;
                 Stick().strings[4] = u"4C530001";
               },
               Replaced(kTree, "SerialNumber[03]=4C530001; ", "")},
        Change{"ManufacturerAtIndexThreeIsLeftOut", [] { Stick().iManufacturer = 3; },
               Replaced(kTree, "Manufacturer[01]=Verbat; ", "")},
        Change{"FailingStringRequest", [] { Stick().failingStrings.insert(2); },
               Replaced(kTree, "Product[02]=Store N Go; ", "Product[02]=; ")},
        Change{"NonAsciiString", [] { Scanner().strings[2] = u"Lumora II Sonde \u00e9"; },
               Replaced(kTree, "Lumora II Probe", "Lumora II Sonde \xe9")},
        Change{"OverCurrentOrUnpluggedPortsShowNothing",
               [] {
                 Stick().connectionStatus = 3;
                 Keyboard().connectionStatus = 0;
               },
               Replaced(Replaced(kTree, kStickLine, ""), kKeyboardLine, "")},
        Change{"PortWhoseInformationFailsIsLeftOut", [] { Keyboard().informationFails = true; },
               Replaced(kTree, kKeyboardLine, "")},
        Change{"MissingFirstControllerIsSkipped", [] { Usb().controllers.erase("\\\\.\\hcd0"); },
               kXhciLine + kKeyboardLine + kStickLine + "\r\n"},
        Change{"ControllerAfterAGapIsListed",
               [] {
                 auto xhci = Usb().controllers.at("\\\\.\\hcd1");
                 Usb().controllers.erase("\\\\.\\hcd1");
                 Usb().controllers["\\\\.\\hcd9"] = xhci;
               },
               kEhciLine + kHubLine + kScannerLine + kXhciLine + kKeyboardLine + kStickLine +
                   "\r\n"},
        Change{"ControllerWithoutDriverKeyStopsTheLaterOnes", [] { Ehci().driverKeyFails = true; },
               ""},
        Change{"RootHubThatCannotBeOpenedKeepsItsLine",
               [] { Ehci().rootHubName = u"USB#ROOT_HUB20#gone"; }, kEhciLine + "\r\n"},
        Change{"RootHubNameThatFailsKeepsItsLine", [] { Ehci().rootHubNameFails = true; },
               kEhciLine + "\r\n"},
        Change{"RootHubWithoutNodeInformationKeepsItsLine",
               [] { RootHub20().informationFails = true; }, kEhciLine + "\r\n"},
        Change{"ControllerNotInTheDeviceTree",
               [] { Ehci().driverKey = u"{36fc9e60-c465-11cf-8056-444553540000}\\0099"; },
               Replaced(kTree, kEhciLine, "USB Root Hub: \r\n")},
        Change{"HubWithoutDriverKey", [] { RootHub20().ports[1].driverKey.clear(); },
               Replaced(kTree, kHubLine, "      USB Hub: \r\n")},
        Change{"HubWhoseDriverKeyFitsTheFirstRecordHasNone",
               [] {
                 // A key of one character, with a device node to match it.
                 RootHub20().ports[1].driverKeyReply =
                     std::vector<uint8_t>{1, 0, 0, 0, 10, 0, 0, 0, 'X', 0};
                 const platform::DevNode phantom =
                     fake::DeviceSetup().AddDevice("USB", "Phantom Hub", {"USB\\PHANTOM"});
                 fake::DeviceSetup().SetText(phantom, platform::kSpdrpDriver, "X");
               },
               Replaced(kTree, kHubLine, "      USB Hub: \r\n")},
        Change{"HubThatCannotBeOpened",
               [] { RootHub20().ports[1].hubName = u"USB#VID_05E3&PID_0608#gone"; },
               Replaced(kTree, kScannerLine, "")},
        Change{"HubWithoutNodeInformation", [] { ExternalHub().informationFails = true; },
               Replaced(kTree, kScannerLine, "")}),
    [](const ::testing::TestParamInfo<Change>& info) { return info.param.name; });

TEST_F(UsbTreeTest, HubWithoutDescriptionKeepsItsId) {
  fake::DeviceSetup().NodeAt(nodes_.hub).properties.erase(platform::kSpdrpDeviceDesc);
  EXPECT_EQ(ListUsbTree(""),
            Replaced(kTree, kHubLine, "      USB Hub: ; USB\\VID_05E3&PID_0608\\5&1A2B3C&0&1\r\n"));
}

// Requests as (string index, language) in the order they were made.
std::vector<std::pair<int, int>> StringRequests() {
  std::vector<std::pair<int, int>> asked;
  for (const auto& request : Usb().descriptorRequests) {
    asked.emplace_back(request.request.value & 0xFF, request.request.index);
  }
  return asked;
}

TEST_F(UsbTreeTest, LanguageZeroIsAskedForBeforeEachString) {
  Usb().controllers.erase("\\\\.\\hcd0");
  RootHub30().ports.erase(1);
  Stick().languages = {0};
  EXPECT_EQ(ListUsbTree(""), kXhciLine + kStickLine + "\r\n");
  EXPECT_EQ(StringRequests(),
            (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {0, 0}, {2, 0}, {0, 0}, {3, 0}}));
}

TEST_F(UsbTreeTest, TheLanguageIsAskedForBeforeTheFirstStringThereIs) {
  Usb().controllers.erase("\\\\.\\hcd0");
  RootHub30().ports.erase(3);
  Keyboard().iManufacturer = 0;
  Keyboard().languages = {0x0407, 0x0409};
  EXPECT_EQ(ListUsbTree(""),
            kXhciLine + "      USB Device: VID=046d; PID=c31c; REV=6400; Product[02]=USB Keyboard; \r\n"
                        "\r\n");
  EXPECT_EQ(StringRequests(), (std::vector<std::pair<int, int>>{{0, 0}, {2, 0x0407}}));
}

}  // namespace

// The findings on whole reports that the program gathers for the scanner PC.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "config/registry_classes.h"
#include "machines/gathered_report.h"
#include "machines/scanner_pc.h"
#include "platform/fake/fake_accounts.h"
#include "platform/fake/fake_device_setup.h"
#include "platform/fake/fake_drives.h"
#include "platform/fake/fake_event_logs.h"
#include "platform/fake/fake_file_store.h"
#include "platform/fake/fake_libraries.h"
#include "platform/fake/fake_memory_status.h"
#include "platform/fake/fake_process_snapshots.h"
#include "platform/fake/fake_processors.h"
#include "platform/fake/fake_registry.h"
#include "platform/fake/fake_wmi.h"
#include "triage/output/output.h"
#include "triage/report_lines.h"
#include "triage/scan/triage.h"

namespace triage_test {
namespace {

using triage::TriageText;

const std::vector<std::string> kScannerPcFindings = {
    "critical | device.problem | Lumora II Ultrasound Probe ; USB\\VID_1FC9&PID_2017&REV_0200 ; ",
    "critical | device.problem | Lumora Footswitch ; USB\\VID_1FC9&PID_2020&REV_0100 ; ",
    "critical | driver.missing | WARNING. ULTRASOUND SCANNER DRIVERS NOT FOUND !!! Please check "
    "if drivers package was properly installed.",
    "critical | file.load-failed | C:\\Windows\\system32\\LumRender3D.dll",
    "critical | file.missing | C:\\Windows\\system32\\LumScanConv.dll",
    "critical | dump.recent |  [F] 042120-10437-01.dmp; 2020.04.21  06:10:00",
    "critical | dump.recent |  [F] Lumora.exe.4120.dmp; 2020.04.22  13:03:12",
    "critical | event.hang | 2020.04.20  09:12:40 : Application Hang : The program LumoraSvc.exe "
    "version 2.4.1.0 stopped interacting with Windows and was closed. ; LumoraSvc.exe ; 2.4.1.0 ; ",
    "critical | event.crash | 2020.04.22  14:03:11 : Application Error : Faulting application "
    "name: Lumora.exe, version: 2.4.1.0, time stamp: 0x5e5b8c21",
    "critical | event.bugcheck | 2020.04.21  06:10:02 : System Error : The computer has rebooted "
    "from a bugcheck. The bugcheck was: 0x000000d1. ; 000000d1 ; ",
    "critical | driver.old | WARNING. Found old ultrasound scanner drivers.",
    "warning | disk.low | HDD c:\\  -> Size: 243000 MB  Free: 1500 MB",
    // The webcam is not the product's: a warning.
    "warning | device.problem | Vistacam HD ; USB\\VID_0C45&PID_6366&MI_00 ; ",
    // None of the product's filter and renderer classes is registered.
    "warning | install.class-unregistered | CLSID_LumoraSpeckleReductionFilter",
    "warning | 4d.requirements | RUR4D Requirements: 17: ERROR_DX9_PIXELSHADER; "
    "ERROR_CPU_NOTSSE2; ",
    "info | os.version | OS build: Windows 10;   Product name: Windows 10 Pro",
    "info | os.64-bit | WARNING. Not a 32-bit operating system.",
    "info | product.running | Now ultrasound scanning software is not running.",
    "info | user.uac | UAC: ON",
    "info | product.version | Lumora II  ; Version: 2.4.1.0 ; Install date: 20200301",
    "info | processes.count | *** Running Processes ***",
    "info | event.error | 2020.04.19  18:00:02 : Winlogon : WARNING. Not a 32-bit operating "
    "system. ; WARNING. Not a 32-bit operating system. ; ",
    "info | event.error | 2020.04.10 11:00:00 : Microsoft-Windows-Servicing : Package KB4556799 "
    "failed to be changed to the Installed state.",
    "info | event.driver | 2020.04.18  07:00:05 : LmrGlide : The device was removed while in "
    "use. ; ",
    "info | event.driver | 2020.04.20  08:30:00 : KvUsbScan2 : Scanner \\Device\\KvScan0 started. "
    "; \\Device\\KvScan0 ; ",
    "info | event.driver | 2020.04.23  06:59:58 : lmrqx2 : The scanner firmware did not answer. ; ",
};

using WholeReportTest = ScannerPcTest;

TEST_F(WholeReportTest, ScannerPcFindingsBySeverityWithTheirLines) {
  const std::string report = GatherWholeReport();
  const auto findings = TriageText(report, "scanner", false).findings;
  EXPECT_EQ(Digest(findings), kScannerPcFindings);
  ExpectQuotesMatch(findings, report);
}

TEST_F(WholeReportTest, FindingsCarryTheLinesThatExplainThem) {
  const std::string report = GatherWholeReport();
  const auto findings = TriageText(report, "scanner", false).findings;
  const auto texts = [&](size_t index) {
    std::vector<std::string> lines;
    for (const auto& line : findings.at(index).lines) lines.push_back(line.text);
    return lines;
  };
  EXPECT_EQ(texts(0), (std::vector<std::string>{
                          "Lumora II Ultrasound Probe ; USB\\VID_1FC9&PID_2017&REV_0200 ; ",
                          "^ Status code (dec): 39. CM_PROB_DRIVER_FAILED_LOAD"}));
  // The message names the device, its problem code and the problem's name.
  EXPECT_NE(findings[0].message.find("Lumora II Ultrasound Probe"), std::string::npos);
  EXPECT_NE(findings[0].message.find("39"), std::string::npos);
  EXPECT_NE(findings[0].message.find("CM_PROB_DRIVER_FAILED_LOAD"), std::string::npos);
  EXPECT_EQ(findings[0].section, "Imaging devices");
  // A problem without a name keeps the blank after its number.
  EXPECT_EQ(texts(12)[1], "^ Status code (dec): 2. ");
  EXPECT_EQ(texts(3), (std::vector<std::string>{"C:\\Windows\\system32\\LumRender3D.dll",
                                                " LoadLibrary: FAILED. "}));
  EXPECT_EQ(texts(4)[1], "File NOT FOUND.");
  // A kernel dump quotes its bugcheck code and top frames, not its path.
  EXPECT_EQ(texts(5), (std::vector<std::string>{
                          " [F] 042120-10437-01.dmp; 2020.04.21  06:10:00",
                          "Bugcheck code 000000D1",
                          "00 ffff8a0c`0ea3f0e8 fffff801`2cc0b469 lmrglide+0x1c4d",
                          "01 ffff8a0c`0ea3f0f0 fffff801`2cc07769 nt!KiPageFault+0x469",
                          "02 ffff8a0c`0ea3f280 fffff801`2cc01234 nt!KiIdleLoop+0x44"}));
  EXPECT_NE(findings[5].message.find("000000D1"), std::string::npos);
  // A user dump: its faulting frames, not the echo of the engine's options.
  EXPECT_EQ(texts(6), (std::vector<std::string>{
                          " [F] Lumora.exe.4120.dmp; 2020.04.22  13:03:12",
                          "00 0019f2a4 6b2c1a3d 00000000 0b3e0040 00000280 "
                          "LumRender!RenderFrame+0x4d2",
                          "01 0019f2f0 0040b1c2 0b3e0040 00000001 00000000 "
                          "LumRender!PresentScan+0x3d"}));
  // The crash: the faulting application, module, exception code, offset and
  // paths, and the module's description once, though the report describes
  // it twice (by its name and by its path).
  const auto crash = texts(8);
  ASSERT_EQ(crash.size(), 8u);
  EXPECT_EQ(crash[1], "Faulting module name: LumRender.dll, version: 4.2.1803.7, time stamp: "
                      "0x5e5b8a10");
  EXPECT_EQ(crash[2], "Exception code: 0xc0000005");
  EXPECT_EQ(crash[3], "Fault offset: 0x0001c4d2");
  EXPECT_EQ(crash[4], "Faulting application path: C:\\Program Files\\KORAVEL\\Lumora II\\Lumora.exe");
  EXPECT_EQ(crash[5].rfind("Faulting module path: C:\\Windows\\system32\\LumRender.dll", 0), 0u);
  EXPECT_EQ(crash[6], "* File: C:\\Windows\\system32\\lumrender.dll ");
  EXPECT_EQ(crash[7].rfind("Version (major.minor.build.subbuild): 4.2.1803.7", 0), 0u);
  for (const char* part : {"Lumora.exe", "LumRender.dll", "0xc0000005", "0x0001c4d2"})
    EXPECT_NE(findings[8].message.find(part), std::string::npos) << part;
  EXPECT_NE(report.find("* File: c:\\windows\\system32\\lumrender.dll "), std::string::npos);
  // Both UAC lines are one finding.
  EXPECT_EQ(texts(18), (std::vector<std::string>{
                           "UAC: ON",
                           "UAC level: Please turn off Windows UAC or set its value to Never "
                           "notify."}));
}

// One family of fault per case, each a change of the scanner PC gathered by
// the program's own collectors: the findings it adds (severity, code and
// the line quoted first) and those it takes away.
TEST_F(WholeReportTest, OneChangePerCase) {
  const std::string oldDrivers = kScannerPcFindings[10];
  const std::string crash = kScannerPcFindings[8];
  const std::string hang = kScannerPcFindings[7];
  const std::vector<std::string> driverEvents = {kScannerPcFindings.end() - 3,
                                                 kScannerPcFindings.end()};
  struct Case {
    const char* name;
    void (*change)();
    std::vector<std::string> added;    // digest lines the change adds
    std::vector<std::string> removed;  // and those it takes away
    size_t findings;                   // how many there are then
  } cases[] = {
      {"a standard user",
       [] {
         fake::Accounts() = fake::FakeAccounts();
         fake::Accounts().AddLocalUser("tech", 1);
       },
       {"warning | user.rights | User privilegies: User"},
       // A standard user gets no UAC lines.
       {"info | user.uac | UAC: ON"},
       kScannerPcFindings.size()},
      {"4 GB less a little", [] { fake::Memory().status.totalPhysical = 4095ull << 20; },
       {"warning | memory.low | RAM Total: 4095 MB"},
       {},
       kScannerPcFindings.size() + 1},
      {"no SSE2", [] { fake::Processors().features.clear(); },
       {"warning | cpu.no-sse2 | WARNING. SSE2 NOT SUPPORTED."},
       {},
       kScannerPcFindings.size() + 1},
      {"no USB 2.0 controller",
       [] { fake::Wmi().results["SELECT * FROM Win32_USBController"].clear(); },
       {"warning | usb.no-usb2 | Check if computer really has USB 2.0 port and its drivers are "
        "properly installed !"},
       {},
       kScannerPcFindings.size() + 1},
      // The classic reading makes the same crash and hang findings.
      {"no WMI", [] { fake::Wmi().failingStep = fake::WmiOpenStep::kConnect; },
       {"warning | wmi.unavailable | WARNING. WMI information not available. Will use other "
        "methods.",
        "warning | wmi.unavailable | WARNING. WMI information not available.",
        "critical | event.crash | 2020.04.22  14:03:11 : Application Error : Faulting "
        "application name: Lumora.exe, version: 2.4.1.0, time stamp: 0x5e5b8c21",
        "critical | event.hang | 2020.04.20  09:12:40 : Application Hang : The program "
        "LumoraSvc.exe version 2.4.1.0 stopped interacting with Windows and was closed.",
        "info | event.driver | 2020.04.18  07:00:05 : LmrGlide : The device was removed while in "
        "use."},
       // Their old-driver warning follows the last selected System event
       // only, here one of a newer driver.
       {oldDrivers, driverEvents[0], hang},
       kScannerPcFindings.size() + 1},
      {"no WMI and no System log",
       [] {
         fake::Wmi().failingStep = fake::WmiOpenStep::kConnect;
         fake::EventLogs().LogNamed("System").openable = false;
       },
       {"warning | event.log-unreadable | !* WARNING: Failed to open System event log."},
       {oldDrivers, driverEvents[0], driverEvents[1], driverEvents[2]},
       kScannerPcFindings.size() + 3 - 5},
      {"no WMI and no Application log",
       [] {
         fake::Wmi().failingStep = fake::WmiOpenStep::kConnect;
         fake::EventLogs().LogNamed("Application").openable = false;
       },
       // Nothing follows the warning: no Setup or System section, and that
       // is no cut-off report.
       {"warning | event.log-unreadable | *** WARNING: Failed to open Application event log."},
       {crash, hang, oldDrivers, driverEvents[0], driverEvents[1], driverEvents[2]},
       kScannerPcFindings.size() + 3 - 9},
      {"a driver file installed",
       [] {
         fake::FileStore().AddFile("C:\\Windows\\system32\\drivers\\kvgl1usb.sys", "sys");
       },
       {},
       {kScannerPcFindings[2]},
       kScannerPcFindings.size() - 1},
      {"no process snapshot", [] { fake::ProcessSnapshots().snapshotFails = true; },
       // The id list names the processes that can be opened, without figures.
       {"info | processes.count | *** Running Processes ***"},
       {},
       kScannerPcFindings.size()},
      {"a code-integrity, a WHEA and a popup event",
       [] {
         AddWmiEvent("System", 1, "Microsoft-Windows-CodeIntegrity", 4, 22,
                     "Code Integrity determined that the image hash of a file is not valid. The "
                     "file could be corrupt. File: \\Device\\HarddiskVolume3\\Windows\\System32\\"
                     "drivers\\kvgl1usb.sys");
         AddWmiEvent("System", 1, "Microsoft-Windows-CodeIntegrity", 4, 22,
                     "Code Integrity determined that the image hash of a file is not valid. "
                     "File: \\Device\\HarddiskVolume3\\Windows\\System32\\vendor.dll");
         AddWmiEvent("System", 2, "Microsoft-Windows-WHEA-Logger", 4, 21,
                     "A corrected hardware error has occurred.");
         AddWmiEvent("System", 2, "Application Popup", 4, 21,
                     "Windows - Delayed Write Failed : Windows was unable to save all the data.");
       },
       {"critical | event.code-integrity | 2020.04.22  11:00:00 : Microsoft-Windows-CodeIntegrity "
        ": Code Integrity determined that the image hash of a file is not valid. The file could "
        "be corrupt. File: \\Device\\HarddiskVolume3\\Windows\\System32\\drivers\\kvgl1usb.sys ; ",
        "warning | event.code-integrity | 2020.04.22  11:00:00 : Microsoft-Windows-CodeIntegrity "
        ": Code Integrity determined that the image hash of a file is not valid. File: "
        "\\Device\\HarddiskVolume3\\Windows\\System32\\vendor.dll ; ",
        "warning | event.hardware-error | 2020.04.21  11:00:00 : Microsoft-Windows-WHEA-Logger : "
        "A corrected hardware error has occurred. ; ",
        "warning | event.popup | 2020.04.21  11:00:00 : Application Popup : Windows - Delayed "
        "Write Failed : Windows was unable to save all the data. ; "},
       {},
       kScannerPcFindings.size() + 4},
      {"300 bugchecks are one finding",
       [] {
         for (int i = 0; i < 300; ++i)
           AddWmiEvent("System", 1, "System Error", 4, 20,
                       "The computer has rebooted from a bugcheck. The bugcheck was: 0x000000d1.");
       },
       {},
       {},
       kScannerPcFindings.size()},
      {"another program's dump", [] { AddOtherProgramDump(); },
       {"info | dump.recent |  [F] notepad.exe.77.dmp; 2020.04.23  09:00:00"},
       {},
       kScannerPcFindings.size() + 1},
      // The footswitch without its driver stays the product's; the webcam
      // stays a warning, for it is no controller and not under Other devices.
      {"no scanner on USB", [] { UnplugScanner(); },
       {"critical | scanner.missing | *** Universal Serial Bus controllers *** "},
       {kScannerPcFindings[0]},
       kScannerPcFindings.size()},
      {"the product not installed", [] {
         fake::ResetMachine();
         DescribeScannerPcWithoutProduct();
       },
       {"critical | product.not-installed | WARNING. ULTRASOUND SCANNER DRIVERS NOT FOUND !!! "
        "Please check if drivers package was properly installed."},
       // The classes are not registered either: that is said in this one finding.
       {kScannerPcFindings[2], kScannerPcFindings[4], kScannerPcFindings[13],
        "info | product.version | Lumora II  ; Version: 2.4.1.0 ; Install date: 20200301"},
       0},
      {"the 4D library missing",
       [] { fake::Libraries().Add(fake::Libraries().programFolder + "RURCheckSystem.dll").loadable = false; },
       {"warning | 4d.check-unavailable | RUR4D Requirements: cannot load RURCheckSystem.dll"},
       {kScannerPcFindings[14]},
       kScannerPcFindings.size()},
      // A device is the product's by its USB ids: another maker's device
      // named after the same word is not, unless its line has no hardware
      // id to tell.
      {"a gel warmer named Ultrasound, a dongle named KORAVEL without a hardware id",
       [] {
         fake::FakeDeviceSetup& setup = fake::DeviceSetup();
         const platform::DevNode warmer =
             setup.AddNode(fake::FakeDeviceSetup::kRoot, "USB\\VID_2C7C&PID_0125\\GW01");
         setup.SetText(warmer, platform::kSpdrpDeviceDesc, "Ultrasound Gel Warmer");
         setup.SetTexts(warmer, platform::kSpdrpHardwareId, {"USB\\VID_2C7C&PID_0125"});
         setup.NodeAt(warmer).status = 0x01802400;
         setup.NodeAt(warmer).problem = 28;
         const platform::DevNode dongle = setup.AddNode(fake::FakeDeviceSetup::kRoot, "ROOT\\0001");
         setup.SetText(dongle, platform::kSpdrpDeviceDesc, "KORAVEL Licence Dongle");
         setup.NodeAt(dongle).status = 0x01802400;
         setup.NodeAt(dongle).problem = 28;
       },
       {"warning | device.problem | Ultrasound Gel Warmer ; USB\\VID_2C7C&PID_0125 ; ",
        "critical | device.problem | KORAVEL Licence Dongle ; "},
       {},
       kScannerPcFindings.size() + 2},
      // A printer named after the word is no scanner: the missing one is
      // still said.
      {"no scanner on USB, an ultrasound printer among the imaging devices",
       [] {
         UnplugScanner();
         fake::DeviceSetup().AddDevice("Image", "Ward 3 Ultrasound Printer",
                                       {"USB\\VID_04F9&PID_0042&REV_0100"});
       },
       {"critical | scanner.missing | *** Universal Serial Bus controllers *** "},
       {kScannerPcFindings[0]},
       kScannerPcFindings.size()},
      // USB could not be read: that the scanner is unseen is said, not that
      // it is missing, with the probe the imaging devices show.
      // The USB section is left out when it has nothing to list.
      {"USB not readable", [] { LoseUsb(); },
       {"warning | scanner.unseen | Lumora II Ultrasound Probe ; USB\\VID_1FC9&PID_2017&REV_0200 "
        "; "},
       {},
       kScannerPcFindings.size() + 1},
      {"USB not readable and no probe among the imaging devices",
       [] {
         LoseUsb();
         UnplugScanner();
       },
       {"warning | scanner.unseen | *** Sound, video and game controllers *** "},
       {kScannerPcFindings[0], "critical | scanner.missing | *** Universal Serial Bus controllers *** "},
       kScannerPcFindings.size()},
      // A .NET program of the product that ended on an unhandled exception
      // crashed.
      {"a .NET crash of the product",
       [] {
         AddWmiEvent("Application", 1, ".NET Runtime", 4, 23,
                     "Application: LumoraLauncher.exe\r\nFramework Version: v4.0.30319\r\n"
                     "Description: The process was terminated due to an unhandled exception.\r\n"
                     "Exception Info: System.IO.FileNotFoundException\r\n"
                     "   at Lumora.Launcher.Program.Main(System.String[])");
       },
       {"critical | event.crash | 2020.04.23  11:00:00 : .NET Runtime : Application: "
        "LumoraLauncher.exe"},
       {},
       kScannerPcFindings.size() + 1},
      // Fatal hardware errors are critical and counted apart from the
      // corrected ones.
      {"a fatal and two corrected hardware errors",
       [] {
         AddWmiEvent("System", 1, "Microsoft-Windows-WHEA-Logger", 4, 22,
                     "A fatal hardware error has occurred.\r\n\r\nReported by component: "
                     "Processor Core\r\nError Source: Machine Check Exception");
         for (int day : {20, 21})
           AddWmiEvent("System", 2, "Microsoft-Windows-WHEA-Logger", 4, day,
                       "A corrected hardware error has occurred.");
       },
       {"critical | event.hardware-fatal | 2020.04.22  11:00:00 : Microsoft-Windows-WHEA-Logger : "
        "A fatal hardware error has occurred.",
        "warning | event.hardware-error | 2020.04.21  11:00:00 : Microsoft-Windows-WHEA-Logger : "
        "A corrected hardware error has occurred. ; "},
       {},
       kScannerPcFindings.size() + 2},
      // Below 1 GB free, or below 2 % of a drive under 100 GB: critical.
      {"a system drive with 900 MB free",
       [] {
         fake::Drives().Add("c:\\", platform::kDriveFixed,
                            platform::DiskSpace{900ull << 20, 243000ull << 20, 900ull << 20});
       },
       {"critical | disk.low | HDD c:\\  -> Size: 243000 MB  Free: 900 MB"},
       {kScannerPcFindings[11]},
       kScannerPcFindings.size()},
      {"a 60 GB system drive with 1.8 % free",
       [] {
         fake::Drives().Add("c:\\", platform::kDriveFixed,
                            platform::DiskSpace{1100ull << 20, 60000ull << 20, 1100ull << 20});
       },
       {"critical | disk.low | HDD c:\\  -> Size: 60000 MB  Free: 1100 MB"},
       {kScannerPcFindings[11]},
       kScannerPcFindings.size()},
      // The third identical removal of the probe is a pattern: a cable, a
      // connector or a hub.
      {"the probe removed three times",
       [] {
         AddWmiEvent("System", 2, "lmrglide", 4, 22, "The device was removed while in use.");
       },
       {"warning | device.removed | 2020.04.22  11:00:00 : LmrGlide : The device was removed "
        "while in use. ; "},
       {driverEvents[0]},
       kScannerPcFindings.size()},
      {"the product's classes registered but the video renderer",
       [] { RegisterProductClasses(9); },
       {"warning | install.class-unregistered | CLSID_LumoraVideoRenderer"},
       {kScannerPcFindings[13]},
       kScannerPcFindings.size()},
      {"the product's classes registered",
       [] { RegisterProductClasses(config::kRegisteredClasses.size()); },
       {},
       {kScannerPcFindings[13]},
       kScannerPcFindings.size() - 1},
      // WMI failed for the inventory and gave no event either: its block
      // of three empty sections before the classic reading is the layout.
      {"WMI without an inventory or events",
       [] { fake::Wmi().results.clear(); },
       {"warning | wmi.unavailable | WARNING. WMI information not available. Will use other "
        "methods.",
        "warning | wmi.unavailable | WARNING. WMI information not available."},
       {"warning | report.ambiguous-sections | *** Applications Event Log Information ***"},
       0},
      // Its block holds events: either block could be the event logs.
      {"WMI without an inventory, with events",
       [] {
         auto& results = fake::Wmi().results;
         for (auto it = results.begin(); it != results.end();)
           it = it->first.find("Win32_NTLogEvent") == std::string::npos ? results.erase(it)
                                                                         : std::next(it);
       },
       {"warning | report.ambiguous-sections | *** Applications Event Log Information ***"},
       {},
       0},
      {"a large drive with ample space",
       [] {
         fake::Drives().Add("c:\\", platform::kDriveFixed,
                            platform::DiskSpace{300000ull << 20, 4000000ull << 20, 300000ull << 20});
       },
       {},
       {kScannerPcFindings[11]},
       kScannerPcFindings.size() - 1},
  };
  for (const Case& c : cases) {
    fake::ResetMachine();
    DescribeScannerPc();
    c.change();
    const std::string report = GatherWholeReport();
    const auto findings = TriageText(report, c.name, false).findings;
    const auto digest = Digest(findings);
    for (const std::string& added : c.added)
      EXPECT_NE(std::find(digest.begin(), digest.end(), added), digest.end())
          << c.name << ": " << added << "\n" << testing::PrintToString(digest);
    for (const std::string& removed : c.removed)
      EXPECT_EQ(std::find(digest.begin(), digest.end(), removed), digest.end())
          << c.name << ": " << removed;
    if (c.findings > 0) {
      EXPECT_EQ(digest.size(), c.findings) << c.name << "\n" << testing::PrintToString(digest);
    }
    ExpectQuotesMatch(findings, report);
  }
}

}  // namespace
}  // namespace triage_test

namespace triage_test {
namespace {

using FindingMessagesTest = ScannerPcTest;

const triage::Finding& Only(const std::vector<triage::Finding>& findings, const std::string& code) {
  const triage::Finding* found = nullptr;
  for (const triage::Finding& finding : findings)
    if (finding.code == code) {
      EXPECT_EQ(found, nullptr) << "two findings of " << code;
      found = &finding;
    }
  if (!found) ADD_FAILURE() << "no finding of " << code;
  static const triage::Finding kNone;
  return found ? *found : kNone;
}

void ExpectHolds(const std::string& message, const std::vector<std::string>& parts) {
  for (const std::string& part : parts)
    EXPECT_NE(message.find(part), std::string::npos) << part << " in: " << message;
}

// What support reads first: the message names the values, not only the
// kind of finding.
TEST_F(FindingMessagesTest, MessagesCarryTheirValues) {
  AddWmiEvent("Application", 1, "Application Error", 4, 23,
              "Faulting application name: Lumora.exe, version: 2.4.1.0, time stamp: 0x5e5b8c21\r\n"
              "Faulting module name: LumRender.dll, version: 4.2.1803.7, time stamp: 0x5e5b8a10\r\n"
              "Exception code: 0xc0000409\r\nFault offset: 0x00020010");
  AddWmiEvent("Application", 1, ".NET Runtime", 4, 23,
              "Application: LumoraLauncher.exe\r\nFramework Version: v4.0.30319\r\n"
              "Exception Info: System.IO.FileNotFoundException");
  AddWmiEvent("System", 2, "lmrglide", 4, 22, "The device was removed while in use.");
  const std::string report = GatherWholeReport();
  const auto findings = TriageText(report, "pc", false).findings;
  ExpectQuotesMatch(findings, report);
  ExpectHolds(Only(findings, "os.version").message, {"Windows 10 Pro"});
  ExpectHolds(Only(findings, "product.version").message, {"Lumora II", "2.4.1.0", "20200301"});
  ExpectHolds(Only(findings, "event.bugcheck").message,
              {"0x000000d1", "DRIVER_IRQL_NOT_LESS_OR_EQUAL"});
  ExpectHolds(Only(findings, "device.removed").message,
              {"LmrGlide", "The device was removed while in use.", "3 events"});
  ExpectHolds(Only(findings, "install.class-unregistered").message,
              {"12 classes", "CLSID_LumoraVideoRenderer", "CLSID_LumoraStreamBufferSink"});
  // One crash group of the product's program in its module, with each
  // exception code and offset it showed.
  std::vector<const triage::Finding*> crashes;
  for (const triage::Finding& finding : findings)
    if (finding.code == "event.crash") crashes.push_back(&finding);
  ASSERT_EQ(crashes.size(), 2u);
  const bool dotNetFirst = crashes[0]->facts.module.empty();
  const triage::Finding& crash = dotNetFirst ? *crashes[1] : *crashes[0];
  const triage::Finding& dotNet = dotNetFirst ? *crashes[0] : *crashes[1];
  ExpectHolds(crash.message, {"Lumora.exe", "LumRender.dll", "0xc0000005 at offset 0x0001c4d2",
                              "0xc0000409 at offset 0x00020010", "2 events"});
  EXPECT_EQ(crash.facts.faults.size(), 2u);
  EXPECT_EQ(crash.facts.count, 2u);
  EXPECT_EQ(dotNet.severity, triage::Severity::kCritical);
  ExpectHolds(dotNet.message, {"LumoraLauncher.exe", "System.IO.FileNotFoundException"});
}

// A USB section with its header but no controller and no tree line says
// as much as none: the scanner is unseen, quoted at the header and among
// the imaging devices.
TEST_F(FindingMessagesTest, AnEmptyUsbSectionLeavesTheScannerUnseen) {
  std::string report = GatherWholeReport();
  const std::string header = "*** Universal Serial Bus controllers *** \r\n";
  const size_t body = report.find(header) + header.size();
  report.replace(body, report.find("*** Sound, video and game controllers") - body, "\r\n\r\n");
  const auto findings = TriageText(report, "pc", false).findings;
  ExpectQuotesMatch(findings, report);
  const triage::Finding& unseen = Only(findings, "scanner.unseen");
  EXPECT_EQ(unseen.severity, triage::Severity::kWarning);
  ASSERT_EQ(unseen.lines.size(), 2u);
  EXPECT_EQ(unseen.lines[0].text, "*** Universal Serial Bus controllers *** ");
  EXPECT_EQ(unseen.lines[1].text, "Lumora II Ultrasound Probe ; USB\\VID_1FC9&PID_2017&REV_0200 ; ");
  ExpectHolds(unseen.message, {"USB could not be read", "Lumora II Ultrasound Probe"});
  for (const triage::Finding& finding : findings) EXPECT_NE(finding.code, "scanner.missing");
}

// The UAC finding says what the level line says.
TEST_F(FindingMessagesTest, UacMessageFollowsItsLevel) {
  const auto uac = [](uint32_t consent) {
    fake::ResetMachine();
    DescribeScannerPc();
    fake::Registry().SetDword(platform::RegistryRoot::kLocalMachine,
                              "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Policies\\System",
                              "ConsentPromptBehaviorAdmin", consent);
    const auto findings = TriageText(GatherWholeReport(), "pc", false).findings;
    const triage::Finding& finding = Only(findings, "user.uac");
    EXPECT_EQ(finding.lines.size(), 2u);
    return finding.lines.size() == 2 ? finding.lines[1].text + " | " + finding.message : "";
  };
  EXPECT_EQ(uac(5), "UAC level: Please turn off Windows UAC or set its value to Never notify. | "
                    "User Account Control is on and would prompt.");
  EXPECT_EQ(uac(0), "UAC level: OK | User Account Control is on, set to Never notify: it does "
                    "not prompt.");
}

// Every finding of the scanner PC says what to do next; a device's problem
// number gives the step for that problem.
TEST_F(FindingMessagesTest, EachFindingHasANextStep) {
  const std::string report = GatherWholeReport();
  const auto result = TriageText(report, "pc", false);
  for (const triage::Finding& finding : result.findings)
    EXPECT_FALSE(finding.nextStep.empty()) << finding.code;
  const triage::Finding& probe = result.findings.at(0);
  const triage::Finding& footswitch = result.findings.at(1);
  const triage::Finding& webcam = result.findings.at(12);
  ASSERT_EQ(webcam.text(), "Vistacam HD ; USB\\VID_0C45&PID_6366&MI_00 ; ");
  EXPECT_EQ(probe.facts.problemCode, 39u);
  EXPECT_EQ(footswitch.facts.problemCode, 28u);
  EXPECT_EQ(webcam.facts.problemCode, 2u);
  EXPECT_NE(probe.nextStep, webcam.nextStep);
  EXPECT_NE(footswitch.nextStep, probe.nextStep);
  EXPECT_NE(footswitch.nextStep.find("driver package"), std::string::npos);
  // Printed as compilers print notes, after the finding's quoted lines.
  const std::string text = triage::FindingsText("pc", result, *triage::CodePage::Find(1252), false);
  EXPECT_NE(text.find("    119 | ^ Status code (dec): 39. CM_PROB_DRIVER_FAILED_LOAD\n"
                      "pc:118: note: device.problem: " + probe.nextStep + "\n"),
            std::string::npos)
      << text;
}

}  // namespace
}  // namespace triage_test

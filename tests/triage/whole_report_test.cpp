// The findings on whole reports that the program gathers for the scanner PC.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/fake/fake_accounts.h"
#include "platform/fake/fake_event_logs.h"
#include "platform/fake/fake_file_store.h"
#include "platform/fake/fake_memory_status.h"
#include "platform/fake/fake_process_snapshots.h"
#include "platform/fake/fake_processors.h"
#include "platform/fake/fake_wmi.h"
#include "triage/gathered_report.h"
#include "triage/report_lines.h"
#include "triage/scanner_pc_report.h"
#include "triage/triage.h"

namespace triage_test {
namespace {

using triage::TriageText;

const std::vector<std::string> kScannerPcFindings = {
    "critical | A device has a problem code. | Vistacam HD ; USB\\VID_0C45&PID_6366&MI_00 ; ",
    "critical | A device has a problem code. | Lumora II Ultrasound Probe ; "
    "USB\\VID_1FC9&PID_2017&REV_0200 ; ",
    "critical | A device has a problem code. | Lumora Footswitch ; "
    "USB\\VID_1FC9&PID_2020&REV_0100 ; ",
    "critical | No scanner driver file is installed (DRIVERS NOT FOUND). | WARNING. ULTRASOUND "
    "SCANNER DRIVERS NOT FOUND !!! Please check if drivers package was properly installed.",
    "critical | A product component cannot be loaded. | C:\\Windows\\system32\\LumRender3D.dll",
    "critical | A product component is missing. | C:\\Windows\\system32\\LumScanConv.dll",
    "critical | Crash dump of the last 30 days (3 days before the report). |  [F] "
    "042120-10437-01.dmp; 2020.04.21  06:10:00",
    "critical | Crash dump of the last 30 days (2 days before the report). |  [F] "
    "Lumora.exe.4120.dmp; 2020.04.22  13:03:12",
    "critical | An Application event names the product's executable (a crash or hang of the "
    "product). | 2020.04.22  14:03:11 : Application Error : Faulting application name: "
    "Lumora.exe, version: 2.4.1.0, time stamp: 0x5e5b8c21",
    "critical | Drivers of an old scanner family are installed. | WARNING. Found old ultrasound "
    "scanner drivers.",
    "warning | 64-bit operating system. | WARNING. Not a 32-bit operating system.",
    "warning | Drive c:\\ has little free space: 1500 MB of 243000 MB. | HDD c:\\  -> Size: "
    "243000 MB  Free: 1500 MB",
    "warning | User Account Control is on. | UAC: ON",
    "warning | User Account Control would prompt. | UAC level: Please turn off Windows UAC or "
    "set its value to Never notify.",
    "warning | The PC does not meet the 4D rendering requirements. | RUR4D Requirements: 17: "
    "ERROR_DX9_PIXELSHADER; ERROR_CPU_NOTSSE2; ",
    "info | Operating system. | OS build: Windows 10;   Product name: Windows 10 Pro",
    "info | The scanning software was not running. | Now ultrasound scanning software is not "
    "running.",
    "info | The product's version and install date. | Lumora II  ; Version: 2.4.1.0 ; Install "
    "date: 20200301",
    "info | 4 running processes. | *** Running Processes ***",
    "info | Scanner driver LmrGlide: 2 System event(s) of the scanner model's driver. | "
    "2020.04.18  07:00:05 : LmrGlide : The device was removed while in use. ; ",
    "info | Scanner driver KvUsbScan2: 1 System event(s) of the scanner model's driver. | "
    "2020.04.20  08:30:00 : KvUsbScan2 : Scanner \\Device\\KvScan0 started. ; "
    "\\Device\\KvScan0 ; ",
    "info | Scanner driver lmrqx2: 1 System event(s) of the scanner model's driver. | "
    "2020.04.23  06:59:58 : lmrqx2 : The scanner firmware did not answer. ; ",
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
  EXPECT_EQ(texts(1), (std::vector<std::string>{
                          "Lumora II Ultrasound Probe ; USB\\VID_1FC9&PID_2017&REV_0200 ; ",
                          "^ Status code (dec): 39. CM_PROB_DRIVER_FAILED_LOAD"}));
  // A problem without a name keeps the blank after its number.
  EXPECT_EQ(texts(0)[1], "^ Status code (dec): 2. ");
  EXPECT_EQ(texts(4), (std::vector<std::string>{"C:\\Windows\\system32\\LumRender3D.dll",
                                                " LoadLibrary: FAILED. "}));
  EXPECT_EQ(texts(5)[1], "File NOT FOUND.");
  // The dump's first analysis lines: its path and the start of the engine's
  // output.
  const auto dump = texts(6);
  ASSERT_EQ(dump.size(), 7u);
  EXPECT_EQ(dump[1], "C:\\Windows\\Minidump\\\\042120-10437-01.dmp");
  EXPECT_EQ(dump[2], "Bugcheck code 000000D1");
  EXPECT_EQ(dump[6], "01 ffff8a0c`0ea3f0f0 fffff801`2cc07769 nt!KiPageFault+0x469");
  // The crash: its line names the executable. The report describes the
  // faulting module twice, found by its name and by its path; the finding
  // quotes it once.
  EXPECT_EQ(texts(8), (std::vector<std::string>{
                          findings[8].lines[0].text,
                          "* File: C:\\Windows\\system32\\lumrender.dll "}));
  EXPECT_NE(report.find("* File: c:\\windows\\system32\\lumrender.dll "), std::string::npos);
}

TEST_F(WholeReportTest, OneChangePerCase) {
  const std::string oldDrivers =
      "critical | Drivers of an old scanner family are installed. | WARNING. Found old "
      "ultrasound scanner drivers.";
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
       {"warning | The user is not an administrator. | User privilegies: User",
        "warning | The program did not run with administrator rights. | WARNING. Please ensure "
        "that is used user account with Administrator privilegies."},
       // A standard user gets no UAC lines.
       {"warning | User Account Control is on. | UAC: ON",
        "warning | User Account Control would prompt. | UAC level: Please turn off Windows UAC "
        "or set its value to Never notify."},
       kScannerPcFindings.size()},
      {"4 GB less a little", [] { fake::Memory().status.totalPhysical = 4095ull << 20; },
       {"warning | Less than 4 GB of RAM. | RAM Total: 4095 MB"},
       {},
       kScannerPcFindings.size() + 1},
      {"no SSE2", [] { fake::Processors().features.clear(); },
       {"warning | The processor lacks SSE2. | WARNING. SSE2 NOT SUPPORTED."},
       {},
       kScannerPcFindings.size() + 1},
      {"no USB 2.0 controller",
       [] { fake::Wmi().results["SELECT * FROM Win32_USBController"].clear(); },
       {"warning | No USB 2.0 or 3.0 controller was seen. | Check if computer really has USB "
        "2.0 port and its drivers are properly installed !"},
       {},
       kScannerPcFindings.size() + 1},
      {"no WMI", [] { fake::Wmi().failingStep = fake::WmiOpenStep::kConnect; },
       {"warning | WMI was not available: the report falls back to other sources. | WARNING. "
        "WMI information not available. Will use other methods.",
        "warning | WMI was not available: the event logs were read without it. | WARNING. WMI "
        "information not available.",
        "info | Scanner driver LmrGlide: 2 System event(s) of the scanner model's driver. | "
        "2020.04.18  07:00:05 : LmrGlide : The device was removed while in use."},
       // The classic reader's sections hold the product's crash again; their
       // old-driver warning follows the last selected System event only, here
       // one of a newer driver.
       {oldDrivers, driverEvents[0]},
       kScannerPcFindings.size() + 1},
      {"no WMI and no System log",
       [] {
         fake::Wmi().failingStep = fake::WmiOpenStep::kConnect;
         fake::EventLogs().LogNamed("System").openable = false;
       },
       {"warning | The System event log could not be opened. | !* WARNING: Failed to open "
        "System event log."},
       {oldDrivers, driverEvents[0], driverEvents[1], driverEvents[2]},
       kScannerPcFindings.size() + 2 + 1 - 4},
      {"no WMI and no Application log",
       [] {
         fake::Wmi().failingStep = fake::WmiOpenStep::kConnect;
         fake::EventLogs().LogNamed("Application").openable = false;
       },
       // Nothing follows the warning: no Setup or System section.
       {"warning | The Application event log could not be opened. | *** WARNING: Failed to "
        "open Application event log."},
       {kScannerPcFindings[8], oldDrivers, driverEvents[0], driverEvents[1], driverEvents[2]},
       kScannerPcFindings.size() + 2 + 1 - 5},
      {"a driver file installed",
       [] {
         fake::FileStore().AddFile("C:\\Windows\\system32\\drivers\\kvgl1usb.sys", "sys");
       },
       {},
       {kScannerPcFindings[3]},
       kScannerPcFindings.size() - 1},
      {"no process snapshot", [] { fake::ProcessSnapshots().snapshotFails = true; },
       // The id list names the processes that can be opened, without figures.
       {"info | 2 running processes. | *** Running Processes ***"},
       {"info | 4 running processes. | *** Running Processes ***"},
       kScannerPcFindings.size()},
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
    EXPECT_EQ(digest.size(), c.findings) << c.name << "\n" << testing::PrintToString(digest);
    ExpectQuotesMatch(findings, report);
  }
}

}  // namespace
}  // namespace triage_test

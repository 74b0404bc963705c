// The findings on whole reports that the program gathers for the scanner PC.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/fake/fake_accounts.h"
#include "platform/fake/fake_memory_status.h"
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
    "critical | A device has a problem code. | Lumora Probe L40 ; "
    "USB\\VID_1A2B&PID_0040&REV_0102 ; ",
    "critical | A device has a problem code. | Lumora Footswitch ; USB\\VID_1A2B&PID_0201 ; ",
    "critical | No scanner driver file is installed (DRIVERS NOT FOUND). | WARNING. ULTRASOUND "
    "SCANNER DRIVERS NOT FOUND !!! Please check if drivers package was properly installed.",
    "critical | A product component cannot be loaded. | C:\\Windows\\system32\\LumoraRender.dll",
    "critical | A product component is missing. | C:\\Windows\\system32\\LumoraScanConvert.dll",
    "critical | Crash dump of the last 30 days (3 days before the report). |  [F] "
    "042120-10437-01.dmp; 2020.04.21  06:10:00",
    "critical | An Application event names the product's executable (a crash or hang of the "
    "product). | 2020.04.22  14:03:11 : Application Error : Faulting application start time: "
    "0x01d618a2c3b4e5f6",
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
    "info | 3 running processes. | *** Running Processes ***",
    "info | Scanner driver Lumora L40: 2 System event(s) of the scanner model's driver. | "
    "2020.04.23  07:00:05 : Lumora L40 : The device was removed while in use. ; ",
    "info | Scanner driver lsx20usb: 1 System event(s) of the scanner model's driver. | "
    "2020.04.23  06:59:58 : lsx20usb : The scanner firmware did not answer. ; ",
};

using WholeReportTest = ScannerPcTest;

TEST_F(WholeReportTest, ScannerPcFindingsBySeverityWithTheirLines) {
  const std::string report = GatherWholeReport(MissingSections());
  const auto findings = TriageText(report, "scanner", false).findings;
  EXPECT_EQ(Digest(findings), kScannerPcFindings);
  ExpectQuotesMatch(findings, report);
}

TEST_F(WholeReportTest, FindingsCarryTheLinesThatExplainThem) {
  const std::string report = GatherWholeReport(MissingSections());
  const auto findings = TriageText(report, "scanner", false).findings;
  const auto texts = [&](size_t index) {
    std::vector<std::string> lines;
    for (const auto& line : findings.at(index).lines) lines.push_back(line.text);
    return lines;
  };
  EXPECT_EQ(texts(0), (std::vector<std::string>{
                          "Lumora Probe L40 ; USB\\VID_1A2B&PID_0040&REV_0102 ; ",
                          "^ Status code (dec): 28. CM_PROB_FAILED_INSTALL"}));
  EXPECT_EQ(texts(4)[1], "File NOT FOUND.");
  // The dump's first analysis lines: its path and the start of the engine's
  // output.
  const auto dump = texts(5);
  ASSERT_EQ(dump.size(), 7u);
  EXPECT_EQ(dump[1], "C:\\Windows\\Minidump\\\\042120-10437-01.dmp");
  EXPECT_EQ(dump[2], "Bugcheck code 000000D1");
  // The crash: the line that names the executable and the faulting module.
  EXPECT_EQ(texts(6), (std::vector<std::string>{
                          findings[6].lines[0].text,
                          "Faulting application path: C:\\Program Files\\KORAVEL\\Lumora "
                          "II\\Lumora.exe",
                          "* File: C:\\Program Files\\KORAVEL\\Lumora II\\lumorarender.dll "}));
}

TEST_F(WholeReportTest, OneChangePerCase) {
  struct Case {
    const char* name;
    void (*change)();
    std::vector<std::string> added;  // digest lines the change adds
    size_t findings;                 // how many there are then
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
       kScannerPcFindings.size()},
      {"4 GB less a little", [] { fake::Memory().status.totalPhysical = 4095ull << 20; },
       {"warning | Less than 4 GB of RAM. | RAM Total: 4095 MB"},
       kScannerPcFindings.size() + 1},
      {"no SSE2", [] { fake::Processors().features.clear(); },
       {"warning | The processor lacks SSE2. | WARNING. SSE2 NOT SUPPORTED."},
       kScannerPcFindings.size() + 1},
      {"no USB 2.0 controller",
       [] { fake::Wmi().results["SELECT * FROM Win32_USBController"].clear(); },
       {"warning | No USB 2.0 or 3.0 controller was seen. | Check if computer really has USB "
        "2.0 port and its drivers are properly installed !"},
       kScannerPcFindings.size() + 1},
      {"no WMI", [] { fake::Wmi().failingStep = fake::WmiOpenStep::kConnect; },
       {"warning | WMI was not available: the report falls back to other sources. | WARNING. "
        "WMI information not available. Will use other methods.",
        "warning | WMI was not available: the event logs were read without it. | WARNING. WMI "
        "information not available."},
       // The classic reader's sections repeat the product's crash and the old
       // drivers.
       kScannerPcFindings.size() + 4},
  };
  for (const Case& c : cases) {
    fake::ResetMachine();
    DescribeScannerPc();
    c.change();
    const std::string report = GatherWholeReport(MissingSections());
    const auto digest = Digest(TriageText(report, c.name, false).findings);
    for (const std::string& added : c.added)
      EXPECT_NE(std::find(digest.begin(), digest.end(), added), digest.end())
          << c.name << ": " << added << "\n" << testing::PrintToString(digest);
    EXPECT_EQ(digest.size(), c.findings) << c.name;
  }
}

}  // namespace
}  // namespace triage_test

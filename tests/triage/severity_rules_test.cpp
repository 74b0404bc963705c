// How a finding's severity follows the scanner: small reports that show one
// rule each.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "triage/scan/triage.h"

namespace triage_test {
namespace {

constexpr char kHead[] =
    "\r\nSYSTEM INFORMATION 2.2\r\n\r\nCurrent date and time: 2020.04.24  08:46:30 \r\n\r\n";

// "severity code: message" of every finding but the cut of these short
// reports.
std::vector<std::string> Findings(const std::string& body) {
  std::vector<std::string> out;
  for (const triage::Finding& finding :
       triage::TriageText(std::string(kHead) + body, "pc", false).findings)
    if (finding.code != "report.cut")
      out.push_back(std::string(triage::SeverityName(finding.severity)) + " " + finding.code +
                    ": " + finding.message);
  return out;
}

const char kUsbWithScanner[] =
    "\r\n\r\n*** Universal Serial Bus controllers *** \r\n"
    "Vexa USB 3.1 eXtensible Host Controller ; PCI\\VEN_8086&DEV_A36D ; \r\n"
    "^ Status code (dec): 43. CM_PROB_FAILED_POST_START\r\n"
    "Generic USB Hub ; USB\\VID_05E3&PID_0608 ; \r\n"
    "^ Status code (dec): 10. CM_PROB_FAILED_START\r\n"
    "Other Hub ; USB\\VID_0BDA&PID_5411 ; \r\n"
    "^ Status code (dec): 10. CM_PROB_FAILED_START\r\n\r\n"
    "USB Root Hub: Vexa USB 3.1 eXtensible Host Controller; PCI\\VEN_8086&DEV_A36D\\3&1\r\n"
    "      USB Hub: Generic USB Hub; USB\\VID_05E3&PID_0608\\5&1\r\n"
    "            USB Device: VID=1fc9; PID=2017; REV=0200; \r\n"
    "      USB Hub: Other Hub; USB\\VID_0BDA&PID_5411\\5&2\r\n\r\n";

TEST(SeverityRulesTest, TheScannersControllerAndHubAreTheProducts) {
  EXPECT_EQ(Findings(std::string(kUsbWithScanner) + "\r\n*** Sound, video and game controllers *** \r\n\r\n\r\n"
                     "*** Imaging devices *** \r\n\r\n\r\n*** Other devices *** \r\n"
                     "USB Composite Device ; USB\\VID_0000&PID_0000 ; \r\n"
                     "^ Status code (dec): 28. CM_PROB_FAILED_INSTALL\r\n\r\n"),
            (std::vector<std::string>{
                "critical device.problem: Vexa USB 3.1 eXtensible Host Controller: problem code "
                "43 (CM_PROB_FAILED_POST_START), a device of the product.",
                "critical device.problem: Generic USB Hub: problem code 10 "
                "(CM_PROB_FAILED_START), a device of the product.",
                "warning device.problem: Other Hub: problem code 10 (CM_PROB_FAILED_START).",
                // The scanner is there: a device without a driver is not it.
                "warning device.problem: USB Composite Device: problem code 28 "
                "(CM_PROB_FAILED_INSTALL).",
            }));
}

TEST(SeverityRulesTest, WithoutAScannerAGenericDeviceMayBeIt) {
  EXPECT_EQ(Findings("\r\n\r\n*** Universal Serial Bus controllers *** \r\n"
                     "Generic USB Hub ; USB\\VID_05E3&PID_0608 ; \r\n"
                     "^ Status code (dec): 10. CM_PROB_FAILED_START\r\n\r\n"
                     "\r\n*** Sound, video and game controllers *** \r\n"
                     "Vistacam HD ; USB\\VID_0C45&PID_6366&MI_00 ; \r\n"
                     "^ Status code (dec): 10. CM_PROB_FAILED_START\r\n\r\n"
                     "\r\n*** Imaging devices *** \r\n\r\n\r\n*** Other devices *** \r\n"
                     "USB Composite Device ; USB\\VID_0000&PID_0000 ; \r\n"
                     "^ Status code (dec): 28. CM_PROB_FAILED_INSTALL\r\n\r\n"),
            (std::vector<std::string>{
                "critical scanner.missing: Scanner not connected or not enumerated: no scanner "
                "device in the USB tree or the imaging devices.",
                "critical device.problem: Generic USB Hub: problem code 10 "
                "(CM_PROB_FAILED_START), possibly the scanner without its driver.",
                "critical device.problem: USB Composite Device: problem code 28 "
                "(CM_PROB_FAILED_INSTALL), possibly the scanner without its driver.",
                // A webcam is a webcam.
                "warning device.problem: Vistacam HD: problem code 10 (CM_PROB_FAILED_START).",
            }));
}

TEST(SeverityRulesTest, DumpsByKindAndDate) {
  EXPECT_EQ(Findings("*** Files Information ***\r\n\r\n---\r\nInstalled drivers:\r\n\r\n---\r\n\r\n"
                     "\r\n[D] C:\\Windows\\Minidump\\\r\n"
                     " [F] 042620-1-01.dmp; 2020.04.26  10:00:00\r\n"
                     " [F] 032020-1-01.dmp; 2020.03.20  10:00:00\r\n"
                     "\r\n[D] C:\\Users\\tech\\AppData\\Local\\CrashDumps\\\r\n"
                     " [F] LumoraSvc.exe.12.dmp; 2020.04.23  10:00:00\r\n"
                     "--------------------\r\n"
                     "C:\\Users\\tech\\AppData\\Local\\CrashDumps\\\\LumoraSvc.exe.12.dmp\r\n"
                     ".symopt+1 output\r\n"
                     "00 0019f2a4 6b2c1a3d 00000000 LumCore!Start+0x10\r\n"
                     "--------------------\r\n"
                     " [F] notepad.exe.7.dmp; 2020.04.23  10:00:00\r\n\r\n"),
            (std::vector<std::string>{
                "critical dump.recent: Kernel crash dump 042620-1-01.dmp, dated 2 days after the "
                "report's own date.",
                "critical dump.recent: Crash dump of the product LumoraSvc.exe.12.dmp, 1 day "
                "before the report: in LumCore!Start+0x10.",
                "info dump.recent: Crash dump notepad.exe.7.dmp, 1 day before the report.",
            }));
}

// The operating system's failure has no line end of its own: the next
// step's header follows it directly, and still opens its section.
TEST(SeverityRulesTest, SectionsAfterTheOperatingSystemsFailureAreRead) {
  EXPECT_EQ(Findings("Cannot get OS information.\r\n*** Microsoft .NET Framework *** \r\n\r\n"
                     "\r\n*** Logical Disks *** \r\n\r\n*** Memory ***\r\nRAM Total: 2048 MB\r\n"),
            (std::vector<std::string>{
                "warning os.unknown: The operating system could not be identified.",
                "warning memory.low: Less than 4 GB of RAM.",
            }));
}

// A run of one driver's identical removals is one group however it is
// broken: another message of the driver, or the same message from a source
// spelt otherwise, counts apart.
TEST(SeverityRulesTest, RunsOfTheSameSystemEventCountInTheirOwnGroups) {
  std::string body;
  for (const char* log : {"Applications", "Setup", "System"})
    body += std::string("\r\n==========================================\r\n*** ") + log +
            " Event Log Information ***\r\nCurrent date and time: 2020.04.24  08:46:30 \r\n\r\n";
  body +=
      "2020.04.20  07:00:05 : LmrGlide : The device was removed while in use. ; \r\n"
      "2020.04.21  07:00:05 : LmrGlide : The device was removed while in use. ; \r\n"
      "2020.04.21  08:00:00 : LmrGlide : The scanner firmware did not answer. ; \r\n"
      "2020.04.22  07:00:05 : LmrGlide : The device was removed while in use. ; \r\n"
      "2020.04.22  09:00:00 : lmrglide : The device was removed while in use. ; \r\n"
      "2020.04.23  07:00:05 : Service Control Manager : A service entered the running state. ; "
      "\r\n";
  EXPECT_EQ(Findings(body),
            (std::vector<std::string>{
                "warning device.removed: Scanner driver LmrGlide reported its device removed "
                "(\"The device was removed while in use.\"): 3 events, first 2020.04.20 07:00:05, "
                "last 2020.04.22 07:00:05.",
                "info event.driver: Scanner driver LmrGlide: 1 event, 2020.04.21 08:00:00.",
                "info event.driver: Scanner driver lmrglide reported its device removed (\"The "
                "device was removed while in use.\"): 1 event, 2020.04.22 09:00:00.",
                "info event.error: System event of Service Control Manager: 1 event, 2020.04.23 "
                "07:00:05.",
            }));
}

}  // namespace
}  // namespace triage_test

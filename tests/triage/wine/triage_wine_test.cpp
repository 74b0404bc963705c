// The triage program on a report the real program wrote under Wine: the
// native reader and the Windows console program, which must say the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "program_fixture.h"
#include "triage/input/code_page.h"
#include "triage/output/output.h"
#include "triage/scan/triage.h"

namespace e2e {
namespace {

constexpr char kTriageProgram[] = DIAGSNAP_E2E_TRIAGE;
constexpr char kTriagePath[] = "C:\\KORAVEL\\Service Tools\\diagsnap-triage.exe";

std::string WithoutCarriageReturns(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  return text;
}

bool Has(const std::vector<triage::Finding>& findings, triage::Severity severity,
         const std::string& line) {
  return std::any_of(findings.begin(), findings.end(), [&](const triage::Finding& finding) {
    return finding.severity == severity && finding.lines.front().text == line;
  });
}

using TriageWineTest = ProgramTest;

TEST_F(TriageWineTest, ReadsTheReportOfARealRun) {
  RunToEnd();
  const std::string log = Log();
  ASSERT_FALSE(log.empty());

  const triage::TriageResult result = triage::TriageText(log, kLogPath, false);
  // What Wine's Windows 7 on a 64-bit host fixes.
  EXPECT_TRUE(Has(result.findings, triage::Severity::kInfo,
                  "OS build: Windows 7;   Product name: Microsoft Windows 7"));
  EXPECT_TRUE(Has(result.findings, triage::Severity::kInfo,
                  "WARNING. Not a 32-bit operating system."));
  EXPECT_TRUE(Has(result.findings, triage::Severity::kInfo,
                  "Now ultrasound scanning software is not running."));
  for (const triage::Finding& finding : result.findings) {
    EXPECT_NE(finding.code, "report.cut") << "a finished run's log is complete: "
                                          << finding.message;
    // Wine's WMI gives no event: its empty block is the layout.
    EXPECT_NE(finding.code, "report.ambiguous-sections") << finding.message;
    // Wine has no USB controller: the scanner is unseen, not missing.
    EXPECT_NE(finding.code, "scanner.missing") << finding.message;
  }
  EXPECT_TRUE(std::any_of(result.findings.begin(), result.findings.end(),
                          [](const triage::Finding& finding) {
                            return finding.code == "scanner.unseen" &&
                                   finding.severity == triage::Severity::kWarning;
                          }));

  // The Windows build of the triage program says the same about it.
  session_.CopyIn(kTriageProgram, kTriagePath);
  const CommandResult run = session_.Wine({kTriagePath, kLogPath},
                                          session_.HostPath(kWorkFolder), kGatheringTimeout);
  ASSERT_TRUE(run.finished);
  // A critical finding (no scanner driver under Wine) makes it exit with 1.
  const bool critical = std::any_of(result.findings.begin(), result.findings.end(),
                                    [](const triage::Finding& finding) {
                                      return finding.severity == triage::Severity::kCritical;
                                    });
  EXPECT_EQ(run.exitCode, critical ? 1 : 0) << run.output;
  const triage::CodePage codePage = *triage::CodePage::Find(1252);
  EXPECT_NE(WithoutCarriageReturns(run.output)
                .find(triage::FindingsText(kLogPath, result, codePage, false)),
            std::string::npos)
      << run.output;
}

TEST_F(TriageWineTest, TheWindowsProgramRefusesWhatIsNoReport) {
  session_.CopyIn(kTriageProgram, kTriagePath);
  const CommandResult run = session_.Wine({kTriagePath, kProgramPath},
                                          session_.HostPath(kWorkFolder), kGatheringTimeout);
  ASSERT_TRUE(run.finished);
  EXPECT_EQ(run.exitCode, 2) << run.output;
  EXPECT_NE(run.output.find(std::string("diagsnap-triage: ") + kProgramPath +
                            ": not a diagsnap report"),
            std::string::npos)
      << run.output;
}

// The Windows console does not expand wildcards; the program does. The
// store needs SQLite, which the Windows build has not.
TEST_F(TriageWineTest, TheWindowsProgramExpandsWildcardsAndHasNoStore) {
  session_.CopyIn(kTriageProgram, kTriagePath);
  const std::string report =
      "\r\nSYSTEM INFORMATION 2.2\r\n\r\nCurrent date and time: 2020.04.24  08:46:30 \r\n\r\n"
      "*** WMI INFORMATION ***\r\nNetwork: \t\t\tEthernet -> A4:BB:6D:12:34:56  \r\n";
  session_.WriteFile("C:\\Reports\\ward3.log", report);
  session_.WriteFile("C:\\Reports\\ward5.log", report + "\r\n");
  // The same bytes again: Windows' own digest knows them.
  session_.WriteFile("C:\\Reports\\ward3-copy.log", report);
  session_.WriteFile("C:\\Reports\\notes.txt", "call back at 10\r\n");
  const CommandResult summary = session_.Wine({kTriagePath, "--summary", "C:\\Reports\\*.log"},
                                              session_.HostPath(kWorkFolder), kGatheringTimeout);
  ASSERT_TRUE(summary.finished);
  // Both reports are cut off, a critical finding.
  EXPECT_EQ(summary.exitCode, 1) << summary.output;
  EXPECT_NE(summary.output.find("2 reports of 1 PCs, 1 copies of a report counted once"),
            std::string::npos)
      << summary.output;

  const CommandResult store =
      session_.Wine({kTriagePath, "--store", "C:\\Reports\\fleet.sqlite", "C:\\Reports\\ward3.log"},
                    session_.HostPath(kWorkFolder), kGatheringTimeout);
  ASSERT_TRUE(store.finished);
  EXPECT_EQ(store.exitCode, 2) << store.output;
  EXPECT_NE(store.output.find("--store, --history, --dashboard and --migrate are not in this build"), std::string::npos)
      << store.output;
  EXPECT_FALSE(session_.ReadFile("C:\\Reports\\fleet.sqlite").has_value());

  const CommandResult mail = session_.Wine({kTriagePath, "--from-mail", "C:\\Reports"},
                                           session_.HostPath(kWorkFolder), kGatheringTimeout);
  ASSERT_TRUE(mail.finished);
  EXPECT_EQ(mail.exitCode, 2) << mail.output;
  EXPECT_NE(mail.output.find("--from-mail is not in this build (no GMime)"), std::string::npos)
      << mail.output;
}

}  // namespace
}  // namespace e2e

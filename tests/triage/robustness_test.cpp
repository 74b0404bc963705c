// Reports as they reach support: cut off, with bare LF line ends, or not a
// report at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "machines/gathered_report.h"
#include "machines/scanner_pc.h"
#include "triage/report_lines.h"
#include "triage/run_command.h"
#include "triage/scan/triage.h"
#include "triage/temp_folder.h"

namespace triage_test {
namespace {

using triage::TriageText;

class TruncatedReportTest : public ScannerPcTest {
 protected:
  void SetUp() override {
    ScannerPcTest::SetUp();
    report_ = GatherWholeReport();
  }
  // The report up to the start of the line that holds `text`.
  std::string UpToLineOf(const std::string& text) const {
    const size_t at = report_.find(text);
    EXPECT_NE(at, std::string::npos) << text;
    return report_.substr(0, report_.rfind('\n', at) + 1);
  }
  std::string report_;
};

// The step that was running when the report stopped: the one of a section
// that visibly did not complete, else the one after the last complete
// section. Steps count from 1 to 24 as the progress line shows them.
TEST_F(TruncatedReportTest, NamesTheStepThatWasRunning) {
  const std::string eventLogs = "\r\n==========================================\r\n"
                                "*** Applications Event Log Information ***";
  const std::string setup = "==========================================\r\n"
                            "*** Setup Event Log Information ***";
  const std::string system = "==========================================\r\n"
                             "*** System Event Log Information ***";
  struct Case {
    const char* name;
    std::string text;
    std::string message;
  } cases[] = {
      {"cut mid-line in the files", UpToLineOf("LoadLibrary: FAILED.") + "Version (major.mi",
       "The report is cut off inside Files Information: step 19 of 24 (Files Information) did "
       "not complete, its last line is cut mid-line."},
      {"cut at a line end inside the files listing", UpToLineOf("C:\\Windows\\system32\\LumMath.dll"),
       "The report is cut off inside Files Information: step 19 of 24 (Files Information) did "
       "not complete."},
      {"cut just after a section header", UpToLineOf("*** Installed Software Information ***") +
                                              "*** Installed Software Information ***\r\n",
       "The report is cut off inside Installed Software Information: step 20 of 24 (Installed "
       "Software Information) did not complete."},
      {"a USB tree cut between a hub and its ports", UpToLineOf("            USB Device: VID=1fc9"),
       "The report is cut off inside Universal Serial Bus controllers: step 14 of 24 (Universal "
       "Serial Bus controllers) did not complete."},
      {"cut mid-line in the System events", UpToLineOf(" : lmrqx2 : ") + "2020.04.23  06:5",
       "The report is cut off in System Event Log Information: step 24 of 24 (the event logs "
       "(Application, Setup and System)) did not complete."},
      {"cut before the System events", report_.substr(0, report_.find(system)),
       "The report is cut off in Setup Event Log Information: step 24 of 24 (the event logs "
       "(Application, Setup and System)) did not complete."},
      {"cut before the Setup events", report_.substr(0, report_.find(setup)),
       "The report is cut off in Applications Event Log Information: step 24 of 24 (the event "
       "logs (Application, Setup and System)) did not complete."},
      {"the event-log step failed", report_.substr(0, report_.find(eventLogs)),
       "The report stops after Ultrasound software log file: step 24 of 24 (the event logs "
       "(Application, Setup and System)) did not complete."},
      {"after the 4D section", UpToLineOf("==========================================\r\nC:\\"),
       "The report stops after 4D: step 23 of 24 (the product's log files) or step 24 (the event "
       "logs (Application, Setup and System)) did not complete."},
      {"the directories step failed", UpToLineOf("*** Directories ***"),
       "The report stops after Memory: step 10 of 24 (Directories) did not complete."},
      {"the running-software check failed", UpToLineOf("Now ultrasound scanning software"),
       "The report stops after Directories: step 11 of 24 (the running-software check) did not "
       "complete."},
  };
  for (const Case& c : cases) {
    const auto findings = TriageText(c.text, c.name, false).findings;
    std::vector<std::string> cut;
    for (const auto& finding : findings)
      if (finding.code == "report.cut") {
        cut.push_back(finding.message);
        EXPECT_EQ(finding.severity, triage::Severity::kCritical);
        // It quotes the last line there is.
        const auto lines = ReportLines(c.text);
        EXPECT_EQ(finding.lines.front().number, lines.size()) << c.name;
        EXPECT_EQ(finding.lines.front().text, lines.back()) << c.name;
      }
    EXPECT_EQ(cut, std::vector<std::string>{c.message}) << c.name;
    ExpectQuotesMatch(findings, c.text);
  }
  // The whole report is not cut off.
  for (const auto& finding : TriageText(report_, "whole", false).findings)
    EXPECT_NE(finding.code, "report.cut") << finding.message;
}

TEST_F(TruncatedReportTest, KeepsTheFindingsBeforeTheCut) {
  const std::string cut = UpToLineOf("*** Files Information ***");
  const auto digest = Digest(TriageText(cut, "cut", false).findings);
  EXPECT_EQ(digest.at(0),
            "critical | device.problem | Lumora II Ultrasound Probe ; "
            "USB\\VID_1FC9&PID_2017&REV_0200 ; ");
  EXPECT_EQ(std::count_if(digest.begin(), digest.end(),
                          [](const std::string& line) { return line.rfind("critical", 0) == 0; }),
            3);  // the product's two devices and the cut
}

TEST_F(TruncatedReportTest, BareLineFeedsGiveTheSameFindings) {
  const auto crLf = TriageText(report_, "crlf", false).findings;
  const std::string lf = WithBareLineFeeds(report_);
  ASSERT_EQ(lf.find('\r'), std::string::npos);
  const auto bare = TriageText(lf, "lf", false).findings;
  ASSERT_EQ(bare.size(), crLf.size());
  for (size_t i = 0; i < bare.size(); ++i) {
    EXPECT_EQ(bare[i].message, crLf[i].message);
    ASSERT_EQ(bare[i].lines.size(), crLf[i].lines.size()) << bare[i].message;
    for (size_t k = 0; k < bare[i].lines.size(); ++k) {
      EXPECT_EQ(bare[i].lines[k].number, crLf[i].lines[k].number);
      EXPECT_EQ(bare[i].lines[k].text, crLf[i].lines[k].text);
    }
  }
}

TEST_F(TruncatedReportTest, TrailingBlanksLostOnTheWayStillMatch) {
  // An editor that strips trailing blanks loses the blank of some headers
  // and fixed texts.
  std::string stripped;
  for (const std::string& line : ReportLines(report_)) {
    size_t end = line.find_last_not_of(" \t");
    stripped += (end == std::string::npos ? "" : line.substr(0, end + 1)) + "\r\n";
  }
  const auto messages = [](const std::vector<triage::Finding>& findings) {
    std::vector<std::string> out;
    for (const auto& finding : findings)
      out.push_back(finding.message + " @" + std::to_string(finding.lines.front().number));
    return out;
  };
  EXPECT_EQ(messages(TriageText(stripped, "stripped", false).findings),
            messages(TriageText(report_, "report", false).findings));
}

TEST(NotAReportTest, OneLineErrorAndExitCodeTwo) {
  TempFolder folder;
  std::string binary(3 << 20, '\0');
  for (size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<char>((i * 7919) % 251);
  const std::string noNewline(200000, 'x');
  const std::vector<std::string> paths = {
      folder.Write("empty.log", ""),
      folder.Write("notes.txt", "Dear support,\r\nthe scanner is slow.\r\n"),
      folder.Write("binary.dmp", binary),
      folder.Write("one-long-line.log", noNewline),
      folder.Write("late-title.log", "\r\n\r\n\r\n\r\n\r\nSYSTEM INFORMATION 2.2\r\n"),
      folder.Path("missing.log"),
      folder.Path(""),  // the folder itself
  };
  for (const std::string& path : paths) {
    const CommandRun run = RunCommand({path});
    EXPECT_EQ(run.exitCode, triage::kExitBadInput) << path;
    EXPECT_EQ(run.out, "") << path;
    EXPECT_EQ(run.err.rfind("diagsnap-triage: " + path + ": ", 0), 0u) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }
}

TEST(NotAReportTest, OtherReportsAreStillRead) {
  TempFolder folder;
  const std::string report = folder.Write(
      "diagsnap.log",
      "\r\nSYSTEM INFORMATION 2.2\r\n\r\nCurrent date and time: 2020.04.24  08:46:30 \r\n\r\n");
  const std::string notes = folder.Write("notes.txt", "hello\r\n");
  const CommandRun run = RunCommand({notes, report});
  EXPECT_EQ(run.exitCode, triage::kExitBadInput);
  EXPECT_EQ(run.out.rfind(report + ":5: critical: report.cut: The report stops after SYSTEM "
                          "INFORMATION: step 2 of 24 (Operating System) did not complete.\n",
                          0),
            0u)
      << run.out;
  EXPECT_NE(run.out.find("\n" + report + ": 1 critical, 0 warning, 0 info\n"), std::string::npos);
  EXPECT_NE(run.out.find("\ntotal: 1 reports, 1 critical, 0 warning, 0 info, 1 not triaged\n"),
            std::string::npos)
      << run.out;
  EXPECT_EQ(run.err.rfind("diagsnap-triage: " + notes + ": not a diagsnap report", 0), 0u)
      << run.err;
}

// A command line that asks for nothing sound is said in one line that names
// what is wrong and points at the help, with exit code 2 and nothing read.
TEST(CommandLineTest, BadCommandLinesAreOneLineAndExitWithTwo) {
  const struct {
    std::vector<std::string> args;
    const char* named;  // what the line must name
  } cases[] = {
      {{}, "no report"},
      {{"--json"}, "no report"},
      {{"--verbose", "a.log"}, "unknown option: --verbose"},
      {{"a.log", "-x"}, "unknown option: -x"},
      {{"--diff", "a.log"}, "two reports"},
      {{"--diff", "a", "b", "c"}, "two reports"},
      {{"--codepage"}, "--codepage"},
      {{"--codepage", "437", "a.log"}, "437"},
      {{"--json", "--store", "s.sqlite", "a.log"}, "--json"},
      {{"--diff", "--summary", "a.log", "b.log"}, "--summary"},
      {{"--redact-map", "map.txt", "a.log"}, "--redact"},
      {{"--keep-product-logs", "a.log"}, "--redact"},
      {{"--history", "PC"}, "--store"},
      {{"--summary", "-"}, "standard input"},
      {{"--html", "page.html", "a.log", "b.log"}, "one report"},
      {{"--redact", "--summary", "a.log"}, "--redact"},
  };
  for (const auto& test : cases) {
    const CommandRun run = RunCommand(test.args);
    const std::string args = testing::PrintToString(test.args);
    EXPECT_EQ(run.exitCode, triage::kExitBadInput) << args;
    EXPECT_EQ(run.out, "") << args;
    EXPECT_EQ(run.err.rfind("diagsnap-triage: ", 0), 0u) << args << run.err;
    EXPECT_NE(run.err.find(test.named), std::string::npos) << args << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << args << run.err;
    const std::string end = "; see --help\n";
    EXPECT_TRUE(run.err.size() > end.size() &&
                run.err.compare(run.err.size() - end.size(), end.size(), end) == 0)
        << args << run.err;
  }
}

}  // namespace
}  // namespace triage_test

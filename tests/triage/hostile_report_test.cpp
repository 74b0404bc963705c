// Reports made to hurt the triage: figures that overflow, lines of any
// length, files that are no report. Each gets what it should and never a
// crash, and nothing unbounded is kept.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "triage/input/code_page.h"
#include "triage/finding/finding_list.h"
#include "triage/input/line_reader.h"
#include "triage/output/output.h"
#include "triage/run_command.h"
#include "triage/cli/run_triage.h"
#include "triage/temp_folder.h"
#include "triage/scan/triage.h"

namespace triage_test {
namespace {

constexpr char kHead[] =
    "\r\nSYSTEM INFORMATION 2.2\r\n\r\nCurrent date and time: 2020.04.24  08:46:30 \r\n\r\n";

std::vector<std::string> Codes(const std::string& report) {
  std::vector<std::string> codes;
  for (const triage::Finding& finding : triage::TriageText(report, "pc", false).findings)
    if (finding.code != "report.cut") codes.push_back(finding.code + " " + finding.message);
  return codes;
}

// Free space below 2 GB, or below 10 % on a drive of less than 100 GB; a
// figure no drive has is no finding, and no figure overflows.
TEST(HostileReportTest, LowDiskRuleWithoutOverflow) {
  struct Case {
    const char* line;
    std::vector<std::string> codes;
  } cases[] = {
      {"HDD c:\\  -> Size: 4000000 MB  Free: 300000 MB", {}},
      {"HDD c:\\  -> Size: 243000 MB  Free: 1500 MB",
       {"disk.low Drive c:\\ has little free space: 1500 MB of 243000 MB free."}},
      {"HDD c:\\  -> Size: 51200 MB  Free: 4096 MB",
       {"disk.low Drive c:\\ has little free space: 4096 MB of 51200 MB free."}},
      {"HDD c:\\  -> Size: 51200 MB  Free: 5120 MB", {}},
      {"HDD c:\\  -> Size: 102400 MB  Free: 5000 MB", {}},
      {"HDD d:\\  -> Size: 953000 MB  Free: 184467440737095516 MB", {}},
      {"HDD d:\\  -> Size: 999999999999999999 MB  Free: 10 MB", {}},
      {"HDD d:\\  -> Size: 9223372036854775807 MB  Free: 9223372036854775807 MB", {}},
      {"HDD d:\\  -> Size: 99999999999999999999999 MB  Free: 1 MB", {}},
      {"HDD d:\\  -> Size: -5 MB  Free: -10 MB", {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Codes(std::string(kHead) + "*** Logical Disks *** \r\n" + c.line + "\r\n\r\n"),
              c.codes)
        << c.line;
}

// A line of any length is cut to the limit for matching and quoting, and
// the quote says so.
TEST(HostileReportTest, LongLinesAreCutAndTheCutSaid) {
  const std::string name = "Evil " + std::string(3 << 20, 'x');
  const std::string report = std::string(kHead) + "\r\n\r\n*** Other devices *** \r\n" + name +
                             " ; USB\\VID_0000 ; \r\n^ Status code (dec): 28. CM_PROB_FAILED_INSTALL\r\n";
  TempFolder folder;
  const std::string path = folder.Write("long.log", report);
  const triage::TriageResult result = triage::TriageFile(path, false);
  const auto found = std::find_if(
      result.findings.begin(), result.findings.end(),
      [](const triage::Finding& finding) { return finding.code == "device.problem"; });
  ASSERT_NE(found, result.findings.end());
  const triage::Finding& device = *found;
  ASSERT_EQ(device.lines.size(), 2u);
  EXPECT_TRUE(device.lines[0].cut);
  EXPECT_EQ(device.lines[0].length, name.size() + std::string(" ; USB\\VID_0000 ; ").size());
  EXPECT_EQ(device.lines[0].text.size(), triage::kLineLimit);
  EXPECT_FALSE(device.lines[1].cut);
  const std::string text =
      triage::FindingsText(path, result, *triage::CodePage::Find(1252), false);
  EXPECT_LT(text.size(), 3 * triage::kLineLimit);
  EXPECT_NE(text.find("[line cut: " + std::to_string(device.lines[0].length) +
                      " bytes, the first 4096 shown]"),
            std::string::npos);
}

// Repeated headers and warnings make a bounded number of findings.
TEST(HostileReportTest, RepeatedLinesMakeBoundedFindings) {
  std::string report = std::string(kHead) + "*** User account ***\r\n";
  for (int i = 0; i < 20000; ++i) report += "UAC: ON\r\n*** User account ***\r\n";
  report += "\r\n\r\n*** Other devices *** \r\n";
  for (int i = 0; i < 5000; ++i)
    report += "Cam " + std::to_string(i) + " ; USB\\VID_0000 ; \r\n^ Status code (dec): 28. \r\n";
  const auto findings = triage::TriageText(report, "pc", false).findings;
  EXPECT_LE(findings.size(), triage::kMaxFindings + 1);
  size_t uac = 0;
  size_t devices = 0;
  for (const triage::Finding& finding : findings) {
    if (finding.code == "user.uac") ++uac;
    if (finding.code == "device.problem") ++devices;
  }
  EXPECT_EQ(uac, 1u);
  EXPECT_LT(devices, 5000u);
  // However many findings a report makes, the list says what it left out.
  triage::FindingList list;
  for (uint64_t i = 1; i <= 3000; ++i)
    list.Add("device.problem", triage::Severity::kWarning, "Other devices", "x",
             {triage::QuotedLine{i, "x", false, 1}});
  const auto capped = list.Take();
  ASSERT_EQ(capped.size(), triage::kMaxFindings + 1);
  EXPECT_EQ(capped.back().code, "report.too-many-findings");
  EXPECT_EQ(capped.back().message, "2000 more findings left out (at most 1000 are kept).");
}

#if defined(__SANITIZE_ADDRESS__)
#define TRIAGE_TEST_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TRIAGE_TEST_UNDER_ASAN 1
#endif
#endif

// Running out of memory is an error of that report, never an abort: in a
// child process whose address space is limited (which the address
// sanitizer's own reservations do not allow), the installed software of two
// large reports, which their comparison keeps, cannot be held.
TEST(HostileReportTest, OutOfMemoryIsAOneLineErrorAndExitCodeTwo) {
#ifdef TRIAGE_TEST_UNDER_ASAN
  GTEST_SKIP() << "an address-space limit and the address sanitizer do not mix";
#else
  TempFolder folder;
  std::string report = kHead;
  report.reserve(64u << 20);
  report += "*** Installed Software Information ***\r\n\r\n";
  for (size_t i = 0; report.size() < (64u << 20); ++i)
    report += "Program " + std::to_string(i) + "  ; Version: 1.0 ; Install date: 20200301\r\n";
  const std::string path = folder.Write("big.log", report);
  report.clear();
  report.shrink_to_fit();
  int channel[2];
  ASSERT_EQ(pipe(channel), 0);
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    rlimit limit{256u << 20, 256u << 20};
    setrlimit(RLIMIT_AS, &limit);
    std::ostringstream out;
    std::ostringstream err;
    const int code = triage::RunTriage({"--diff", path, path}, out, err);
    const std::string said = std::to_string(code) + "\n" + err.str() + out.str();
    if (write(channel[1], said.data(), said.size()) < 0) _exit(99);
    _exit(0);
  }
  close(channel[1]);
  std::string said;
  char buffer[4096];
  for (ssize_t got; (got = read(channel[0], buffer, sizeof buffer)) > 0;) said.append(buffer, got);
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "the child ended by a signal";
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(said, "2\ndiagsnap-triage: " + path + " " + path + ": out of memory\n");
#endif
}

TEST(HostileReportTest, AnOverlongFirstLineIsNoReport) {
  TempFolder folder;
  const std::string path = folder.Write("big.log", std::string(1 << 20, 'A') + "\r\n" + kHead);
  const CommandRun run = RunCommand({path});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("not a diagsnap report"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace triage_test

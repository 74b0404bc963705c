// Every mode's exit code says the same thing: 2 when it could not do its
// work, else 1 when the reports it triaged hold a critical finding (the
// modes that show findings), else 0.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "machines/gathered_report.h"
#include "machines/scanner_pc.h"
#include "triage/run_command.h"
#include "triage/temp_folder.h"

namespace triage_test {
namespace {

class FleetExitCodeTest : public ScannerPcTest {
 protected:
  void SetUp() override {
    ScannerPcTest::SetUp();
    std::filesystem::create_directories(folder_.Path("ward3"));
    // The scanner PC: its probe's driver failed to load, a critical finding.
    report_ = folder_.Write("ward3/diagsnap.log", GatherWholeReport());
  }
  TempFolder folder_;
  std::string report_;
};

TEST_F(FleetExitCodeTest, EachModeAsThePlainTriageWhereItShowsFindings) {
  ASSERT_EQ(RunCommand({report_}).exitCode, 1);
  const std::string store = folder_.Path("fleet.sqlite");
  const std::string notes = folder_.Write("notes.txt", "call back at 10\r\n");
  const struct {
    std::vector<std::string> args;
    int exitCode;
  } cases[] = {
      {{"--summary", report_}, 1},
      {{"--summary", folder_.Path("ward3")}, 1},
      {{"--summary", report_, notes}, 2},
      {{"--html", folder_.Path("page.html"), report_}, 1},
      // The copy is its job: written, it is done.
      {{"--redact", folder_.Path("out"), report_}, 0},
      {{"--redact", folder_.Path("out2"), report_, notes}, 2},
      {{"--store", store, report_}, 0},
      {{"--store", store, report_}, 0},  // already there
      {{"--store", store, report_, notes}, 2},
      {{"--store", store, "--history", "A4:BB:6D:12:34:56"}, 0},
      {{"--store", store, "--history", "00:1A:2B:3C:4D:5E"}, 2},
  };
  for (const auto& test : cases) {
    const CommandRun run = RunCommand(test.args);
    EXPECT_EQ(run.exitCode, test.exitCode) << testing::PrintToString(test.args) << "\n" << run.err;
  }
}

TEST_F(FleetExitCodeTest, ThePageOfAFolderIsRefusedEvenWhenItHoldsOneReport) {
  const CommandRun run = RunCommand({"--html", folder_.Path("page.html"), folder_.Path("ward3")});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("--html makes the page of one report"), std::string::npos) << run.err;
  EXPECT_FALSE(std::filesystem::exists(folder_.Path("page.html")));
}

}  // namespace
}  // namespace triage_test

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

TEST_F(FleetExitCodeTest, TheDashboardTakesAStoreADateAndACountOrSaysWhy) {
  const std::string store = folder_.Path("fleet.sqlite");
  ASSERT_EQ(RunCommand({"--store", store, report_}).exitCode, 0);
  const std::string page = folder_.Path("fleet.html");
  const struct {
    std::vector<std::string> args;
    int exitCode;
    const char* says;  // in the error, or on the output when it works
  } cases[] = {
      {{"--store", store, "--dashboard", page}, 0, "1 reports of 1 PCs as of 2020-04-24, 1 report pages"},
      {{"--store", store, "--dashboard", page, "--as-of", "2020-05-01", "--pcs", "0"}, 0,
       "1 reports of 1 PCs as of 2020-05-01, 0 report pages"},
      // Reports after the day asked for are left out.
      {{"--store", store, "--dashboard", page, "--as-of", "2020-04-23"}, 0, "0 reports of 0 PCs"},
      {{"--store", store, "--dashboard", page, "--as-of", "2020-02-30"}, 2,
       "--as-of takes a date YYYY-MM-DD, not 2020-02-30"},
      {{"--store", store, "--dashboard", page, "--as-of", "24.04.2020"}, 2, "--as-of takes a date"},
      {{"--store", store, "--dashboard", page, "--pcs", "-1"}, 2, "--pcs takes a number of PCs"},
      {{"--dashboard", page}, 2, "--dashboard needs --store STORE"},
      {{"--store", store, "--dashboard", page, report_}, 2, "--dashboard reads the store, not reports"},
      {{"--store", store, "--as-of", "2020-04-24", report_}, 2, "--as-of needs --dashboard"},
      {{"--store", folder_.Path("none.sqlite"), "--dashboard", page}, 2, "none.sqlite"},
  };
  for (const auto& test : cases) {
    const CommandRun run = RunCommand(test.args);
    EXPECT_EQ(run.exitCode, test.exitCode) << testing::PrintToString(test.args) << "\n" << run.err;
    EXPECT_NE((test.exitCode ? run.err : run.out).find(test.says), std::string::npos)
        << testing::PrintToString(test.args) << "\n" << run.out << run.err;
  }
}

}  // namespace
}  // namespace triage_test

#include "app/gathering.h"

#include <stdexcept>

#include "common/progress.h"
#include "machines/machine_fixture.h"
#include "platform/fake/fake_file_store.h"
#include "platform/fake/fake_files.h"
#include "platform/fake/fake_main_window.h"
#include "report/report_driver.h"
#include "unit/report/stand_in_collectors.h"

using app::GatherWholeReport;
using common::Progress;
using report::ReportDriver;
using report::SectionCollectors;
using report::kGatheringSteps;

namespace {

// Records what the log file held when each collector ran.
class GatheringTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    fake::FileStore().currentDirectory = "C:\\Work";
  }
  static std::string Log() { return fake::FileStore().Content("C:\\Work\\diagsnap.log").value_or("<none>"); }
};

TEST_F(GatheringTest, LogHoldsTheReportSoFarAfterEveryStep) {
  SectionCollectors c = StandInCollectors();
  std::string logWhenDisksRan;
  c.logicalDisks = [&] {
    logWhenDisksRan = Log();
    return std::string("[disks]");
  };
  const std::string report = GatherWholeReport(c);

  ReportDriver reference(StandInCollectors());
  EXPECT_EQ(report, reference.GatherReport(-1));
  EXPECT_EQ(Log(), report);
  EXPECT_EQ(fake::Files().writes, kGatheringSteps);
  // Step 7 finds the log of steps 0 to 6 complete and closed.
  EXPECT_EQ(logWhenDisksRan, report.substr(0, report.find("\r\n[disks]")));
  EXPECT_EQ(Progress().progressCurrent, 24);
  EXPECT_EQ(Progress().progressTotal, 24);
  const std::string& last = fake::MainWindow().shownTexts.back();
  EXPECT_EQ(last.substr(last.rfind("Progress")), "Progress: 24 of 24 .     1\r\n");
}

// The disk full while step 7 is written: the log keeps steps 0 to 6 whole,
// and the next step, with room again, writes it all.
TEST_F(GatheringTest, ALogWriteThatFailsKeepsTheStepsBeforeAndTheNextStepTriesAgain) {
  SectionCollectors c = StandInCollectors();
  std::string logBeforeDisks;
  std::string logAfterDisks;
  c.logicalDisks = [&] {
    logBeforeDisks = Log();
    fake::FileStore().writesFailAfter = logBeforeDisks.size() + 3;
    return std::string("[disks]");
  };
  c.memory = [&] {
    logAfterDisks = Log();
    fake::FileStore().writesFailAfter = static_cast<size_t>(-1);
    return std::string("[memory]");
  };
  const std::string report = GatherWholeReport(c);
  EXPECT_EQ(logAfterDisks, logBeforeDisks);
  EXPECT_EQ(Log(), report);
  EXPECT_FALSE(fake::FileStore().Find("C:\\Work\\diagsnap.log.new"));
}

TEST_F(GatheringTest, UnwritableWorkingDirectoryStillGivesTheWholeReport) {
  fake::Files().DenyWritesUnder("C:\\Work");
  ReportDriver reference(StandInCollectors());
  EXPECT_EQ(GatherWholeReport(StandInCollectors()), reference.GatherReport(-1));
  EXPECT_EQ(Log(), "<none>");
}

TEST_F(GatheringTest, UnknownWorkingDirectoryWritesNoLogAnywhere) {
  fake::FileStore().currentDirectory = "C:\\" + std::string(300, 'w');
  ReportDriver reference(StandInCollectors());
  EXPECT_EQ(GatherWholeReport(StandInCollectors()), reference.GatherReport(-1));
  EXPECT_EQ(fake::Files().writes, 0);
}

TEST_F(GatheringTest, StepTextIsAppendedUpToItsFirstNul) {
  SectionCollectors c;
  c.memory = [] { return std::string("mem\0hidden", 10); };
  c.directories = [] { return std::string("dirs"); };
  const std::string report = GatherWholeReport(c);
  EXPECT_NE(report.find("mem\r\ndirs"), std::string::npos);
  EXPECT_EQ(report.find("hidden"), std::string::npos);
}

}  // namespace

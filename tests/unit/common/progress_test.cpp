#include "common/progress.h"

#include "machines/machine_fixture.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_main_window.h"

using common::Progress;
using common::TickProgress;
using common::kReportViewId;

namespace {

constexpr char kWaiting[] =
    "Gathering system information. \r\nThis may take several minutes. \r\nPlease wait... \r\n\r\n";

class ProgressTest : public MachineTest {
 protected:
  size_t Shown() const { return fake::MainWindow().shownTexts.size(); }
  std::string LastShown() const { return fake::MainWindow().shownTexts.back(); }
};

TEST_F(ProgressTest, UnforcedTicksShowAtMostEvery200Milliseconds) {
  fake::Clock().tick = 10000;
  TickProgress(false);
  ASSERT_EQ(Shown(), 1u);
  // The shown update slept 50 ms after taking its tick.
  EXPECT_EQ(Progress().lastShownTick, 10000u);
  EXPECT_EQ(fake::Clock().slept, 50u);

  fake::Clock().tick = 10199;
  TickProgress(false);
  EXPECT_EQ(Shown(), 1u);
  TickProgress(true);
  EXPECT_EQ(Shown(), 2u);

  fake::Clock().tick = Progress().lastShownTick + 200;
  TickProgress(false);
  EXPECT_EQ(Shown(), 3u);
  EXPECT_EQ(fake::MainWindow().shownItems.front(), kReportViewId);
  EXPECT_EQ(fake::MainWindow().shownItems.front(), 1000);  // the report view's id
}

TEST_F(ProgressTest, TickCounterWrapIsHandled) {
  Progress().lastShownTick = 0xFFFFFF00u;
  fake::Clock().tick = 0x20;  // 0x120 ms later, across the wrap
  TickProgress(false);
  EXPECT_EQ(Shown(), 1u);
}

TEST_F(ProgressTest, NoProgressLineBeforeTheFirstStep) {
  TickProgress(true);
  EXPECT_EQ(LastShown(), kWaiting);
}

TEST_F(ProgressTest, DotsRunFromOneToElevenThenStartAgain) {
  Progress().progressCurrent = 7;
  Progress().progressTotal = 24;
  std::vector<std::string> lines;
  for (int i = 0; i < 12; ++i) {
    TickProgress(true);
    lines.push_back(LastShown().substr(sizeof kWaiting - 1));
  }
  EXPECT_EQ(lines[0], "Progress: 7 of 24 .     1\r\n");
  EXPECT_EQ(lines[3], "Progress: 7 of 24 ....     4\r\n");
  EXPECT_EQ(lines[10], "Progress: 7 of 24 ...........     11\r\n");
  EXPECT_EQ(lines[11], "Progress: 7 of 24 .     1\r\n");
}

TEST_F(ProgressTest, PumpDiscardsInputAndKeepsAQuitRequest) {
  fake::FakeMainWindow& window = fake::MainWindow();
  window.queue = {{0x0201, 0}, {0x0100, 'A'}, {platform::kWmQuit, 3}, {0x0202, 0}};
  TickProgress(true);
  EXPECT_EQ(window.postedQuits, std::vector<int>{3});
  // The pump stops at the quit message; what follows stays queued.
  ASSERT_EQ(window.queue.size(), 1u);
  EXPECT_EQ(window.queue.front().message, 0x0202u);
  EXPECT_EQ(Shown(), 1u);
}

TEST_F(ProgressTest, WithoutAWindowTheTickDoesNothingVisible) {
  fake::MainWindow().exists = false;
  TickProgress(true);
  EXPECT_EQ(Shown(), 0u);
}

}  // namespace

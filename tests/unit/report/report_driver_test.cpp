#include "report/report_driver.h"

#include <stdexcept>

#include "machines/machine_fixture.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_main_window.h"
#include "platform/fake/fake_registry.h"
#include "unit/report/stand_in_collectors.h"

using common::Progress;
using common::TickProgress;
using report::ReportDriver;
using report::SectionCollectors;
using report::kGatheringSteps;

namespace {

using platform::RegistryRoot;

class ReportDriverTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    fake::Clock().now = {2020, 4, 24, 8, 46, 30};
  }
};

TEST_F(ReportDriverTest, AllStepsInOrder) {
  ReportDriver driver(StandInCollectors());
  EXPECT_EQ(driver.GatherReport(-1),
            "\r\nSYSTEM INFORMATION 2.2\r\n\r\nCurrent date and time: 2020.04.24  08:46:30 \r\n\r\n"
            "[os][updates]\r\n"
            "\r\n[dotnet]\r\n[runtimes]\r\n[directx]\r\n[ie]\r\n[msi]\r\n[disks][memory]\r\n[dirs]"
            "\r\nNow ultrasound scanning software is not running.\r\n"
            "\r\n[user]"
            "\r\n[wmi inventory]"
            "\r\n\r\n[devices USB|*** Universal Serial Bus controllers *** \r\n|2][usb tree|]"
            "\r\n[devices MEDIA|*** Sound, video and game controllers *** \r\n|2]"
            "\r\n[devices Image|*** Imaging devices *** \r\n|2]"
            "\r\n[devices Unknown|*** Other devices *** \r\n|6]"
            "\r\n[classes]\r\n[files]\r\n[software]\r\n[processes]\r\n[4d]"
            "\r\n[events 5]");
  EXPECT_TRUE(driver.wmiAvailable);
}

TEST_F(ReportDriverTest, EachStepAloneGivesItsOwnText) {
  ReportDriver all(StandInCollectors());
  const std::string whole = all.GatherReport(-1);
  ReportDriver driver(StandInCollectors());
  std::string joined;
  for (int step = 0; step < kGatheringSteps; ++step) joined += driver.GatherReport(step);
  EXPECT_EQ(joined, whole);
  EXPECT_EQ(driver.GatherReport(24), "");
}

TEST_F(ReportDriverTest, MissingCollectorsContributeNothing) {
  ReportDriver driver{SectionCollectors()};
  EXPECT_EQ(driver.GatherReport(1), "");
  EXPECT_EQ(driver.GatherReport(2), "\r\n");
  EXPECT_EQ(driver.GatherReport(8), "");
  EXPECT_EQ(driver.GatherReport(12),
            "\r\nWARNING. WMI information not available. Will use other methods.\r\n");
}

TEST_F(ReportDriverTest, UpdatesTextNeedsMoreThanOneCharacter) {
  for (const std::string updates : {"", "x", "xy"}) {
    SectionCollectors c = StandInCollectors();
    c.windowsUpdates = [updates] { return updates; };
    ReportDriver driver(c);
    EXPECT_EQ(driver.GatherReport(1), updates.size() > 1 ? "[os]xy\r\n" : "[os]") << updates;
  }
}

TEST_F(ReportDriverTest, WmiInventoryShorterThanTenCharactersCountsAsUnavailable) {
  struct Case {
    std::string inventory;
    std::string block;
    bool available;
  } cases[] = {
      {"123456789", "\r\n123456789WARNING. WMI information not available. Will use other methods.\r\n[summary]", false},
      {"1234567890", "\r\n1234567890", true},
  };
  for (const Case& c : cases) {
    SectionCollectors collectors = StandInCollectors();
    collectors.wmiInventory = [&c] { return c.inventory; };
    ReportDriver driver(collectors);
    EXPECT_EQ(driver.GatherReport(12), c.block);
    EXPECT_EQ(driver.wmiAvailable, c.available);
  }
}

// Each collector's text is joined as a C string on its own: a NUL cuts that
// text only, never the pieces that follow it in the same step.
TEST_F(ReportDriverTest, NulCutsOnlyTheTextOfItsOwnCollector) {
  const auto withNul = [](const char* before, const char* after) {
    const std::string text = std::string(before) + '\0' + after;
    return [text] { return text; };
  };
  SectionCollectors c = StandInCollectors();
  c.operatingSystem = withNul("[os", "hidden]");
  c.wmiInventory = withNul("abc", "defghijk");
  c.machineSummary = withNul("[sum", "mary]");
  c.devicesOfClass = [](const std::string&, const std::string&, uint32_t) {
    return std::string("[dev") + '\0' + "ices]";
  };
  c.eventLogsWmi = [](int, int& systemEvents) {
    systemEvents += 400;
    return std::string("[ev") + '\0' + "ents]";
  };
  ReportDriver driver(c);
  EXPECT_EQ(driver.GatherReport(1), "[os[updates]\r\n");
  // Only "abc" shows, so WMI counts as unavailable.
  EXPECT_EQ(driver.GatherReport(12),
            "\r\nabcWARNING. WMI information not available. Will use other methods.\r\n[sum");
  EXPECT_FALSE(driver.wmiAvailable);
  EXPECT_EQ(driver.GatherReport(13), "\r\n\r\n[dev[usb tree|]");
  EXPECT_EQ(driver.GatherReport(23).substr(0, 14), "\r\n[evWARNING. ");

  c.eventLogsClassic = [](int&) { return std::string("[clas") + '\0' + "sic]"; };
  c.operatingSystem = [] { return std::string("[os]"); };
  c.windowsUpdates = withNul("[upd", "ates]");
  fake::Registry().SetDword(RegistryRoot::kLocalMachine,
                            "SYSTEM\\CurrentControlSet\\Control\\SecureBoot\\State",
                            "UEFISecureBootEnabled", 1);
  ReportDriver second(c);
  EXPECT_EQ(second.GatherReport(1), "[os][upd\r\nSecure boot enabled.\r\n");
  second.GatherReport(12);
  const std::string events = second.GatherReport(23);
  EXPECT_EQ(events.substr(events.size() - 7), "\r\n[clas");
}

TEST_F(ReportDriverTest, FailingPieceKeepsWhatItHadAppendedAndTheRestGoesOn) {
  SectionCollectors c = StandInCollectors();
  const auto fails = []() -> std::string { throw std::runtime_error("collector failed"); };
  c.operatingSystem = fails;
  c.dotNetFramework = fails;
  c.wmiInventory = fails;
  c.usbTree = [](const std::string&) -> std::string { throw std::bad_alloc(); };
  ReportDriver driver(c);
  EXPECT_EQ(driver.GatherReport(1), "[updates]\r\n");
  EXPECT_EQ(driver.GatherReport(2), "\r\n");
  EXPECT_EQ(driver.GatherReport(12),
            "\r\nWARNING. WMI information not available. Will use other methods.\r\n[summary]");
  EXPECT_FALSE(driver.wmiAvailable);
  EXPECT_EQ(driver.GatherReport(13),
            "\r\n\r\n[devices USB|*** Universal Serial Bus controllers *** \r\n|2]");

  c = StandInCollectors();
  c.machineSummary = fails;
  c.wmiInventory = [] { return std::string("short"); };
  ReportDriver summaryFails(c);
  EXPECT_EQ(summaryFails.GatherReport(12),
            "\r\nshortWARNING. WMI information not available. Will use other methods.\r\n");
}

// The secure-boot line and the product logs have no guard of their own: their
// failure ends the call, and the dialog drops the step. The running-software
// line is guarded as a piece.
TEST_F(ReportDriverTest, OnlyTheRunningSoftwareLineIsGuardedOfTheDriversOwnLines) {
  const auto fails = []() -> std::string { throw std::runtime_error("piece failed"); };
  SectionCollectors c = StandInCollectors();
  c.secureBoot = fails;
  c.runningSoftware = fails;
  c.productLogs = [](const std::string&) -> std::string { throw std::runtime_error("read"); };
  ReportDriver driver(c);
  EXPECT_THROW(driver.GatherReport(1), std::runtime_error);
  EXPECT_THROW(driver.GatherReport(22), std::runtime_error);
  EXPECT_EQ(driver.GatherReport(10), "");
  EXPECT_EQ(driver.GatherReport(11), "\r\n[user]");
}

TEST_F(ReportDriverTest, EventLogWindowGrowsUntil300SystemEvents) {
  struct Case {
    std::vector<int> eventsPerCall;
    std::vector<int> days;
    std::string text;
  } cases[] = {
      {{300}, {5}, "\r\n[events 5]"},
      {{120, 310}, {5, 10}, "\r\n[events 10]"},
      {{299, 299, 299}, {5, 10, 20}, "\r\n[events 20]"},
      {{0, 0, 1000}, {5, 10, 20}, "\r\n[events 20]"},
  };
  for (const Case& c : cases) {
    EventLogCalls calls;
    ReportDriver driver(StandInCollectors(&calls, c.eventsPerCall));
    EXPECT_EQ(driver.GatherReport(23), c.text);
    EXPECT_EQ(calls.wmiDays, c.days);
    EXPECT_EQ(calls.classicCalls, 0);
  }
}

TEST_F(ReportDriverTest, WithoutWmiTheClassicReaderFollowsTheWarning) {
  EventLogCalls calls;
  SectionCollectors c = StandInCollectors(&calls, {400});
  c.wmiInventory = [] { return std::string(); };
  ReportDriver driver(c);
  driver.GatherReport(12);
  EXPECT_EQ(driver.GatherReport(23),
            "\r\n[events 5]"
            "WARNING. WMI information not available.\r\nWill try to get driver log data without WMI.\r\n"
            "Alternative way is to use Dureravoza Vezorur Evarera utility at Windows system tray.\r\n"
            "\r\n[classic events]");
  EXPECT_EQ(calls.classicCalls, 1);

  // A failing WMI half still lets the classic half run.
  c.eventLogsWmi = [](int, int&) -> std::string { throw std::runtime_error("wmi"); };
  ReportDriver failing(c);
  failing.GatherReport(12);
  EXPECT_EQ(failing.GatherReport(23).substr(0, 11), "\r\nWARNING. ");
}

TEST_F(ReportDriverTest, LastStepEndsWithAClosingTickWithoutDots) {
  Progress().progressCurrent = 23;
  Progress().progressTotal = 24;
  fake::Clock().tick = 100000;
  ReportDriver driver(StandInCollectors());
  driver.GatherReport(23);
  const std::string& last = fake::MainWindow().shownTexts.back();
  EXPECT_EQ(last.substr(last.rfind("Progress")), "Progress: 23 of 24      0\r\n");
  EXPECT_EQ(Progress().dotCount, 0);

  // Other steps reset the animation to start again at one dot.
  Progress().dotCount = 7;
  fake::Clock().tick += 1000;
  driver.GatherReport(5);
  fake::Clock().tick += 1000;
  TickProgress(false);
  const std::string& next = fake::MainWindow().shownTexts.back();
  EXPECT_EQ(next.substr(next.rfind("Progress")), "Progress: 23 of 24 .     1\r\n");
}

}  // namespace

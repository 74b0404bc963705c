// WMI date-times, the approximate day distance and the filter tables.
#include <gtest/gtest.h>

#include <string>

#include "config/event_filters.h"
#include "machines/machine_fixture.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_time_zone.h"
#include "sections/event_logs/event_filters.h"
#include "sections/event_logs/event_time.h"

namespace {

using namespace sections::event_logs;

class EventTimeTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    fake::Clock().now = {2023, 3, 1, 9, 30, 0};
  }
};

TEST_F(EventTimeTest, ParsesTheFirstFourteenCharacters) {
  const platform::LocalTime t = ParseWmiDateTime("20230215073005.123456+060");
  EXPECT_EQ(t.year, 2023);
  EXPECT_EQ(t.month, 2);
  EXPECT_EQ(t.day, 15);
  EXPECT_EQ(t.hour, 7);
  EXPECT_EQ(t.minute, 30);
  EXPECT_EQ(t.second, 5);
}

TEST_F(EventTimeTest, FourteenCharactersAreEnough) {
  const platform::LocalTime t = ParseWmiDateTime("20230215073005");
  EXPECT_EQ(t.year, 2023);
  EXPECT_EQ(t.month, 2);
  EXPECT_EQ(t.day, 15);
  EXPECT_EQ(t.second, 5);
}

TEST_F(EventTimeTest, AShortTextIsNow) {
  const platform::LocalTime t = ParseWmiDateTime("2023021507300");
  EXPECT_EQ(t.year, 2023);
  EXPECT_EQ(t.month, 3);
  EXPECT_EQ(t.day, 1);
  EXPECT_EQ(t.hour, 9);
  // Always inside the window, and printed as now taken once more for UTC.
  EXPECT_TRUE(IsWithinDays("", 1));
  fake::TimeZone().biasMinutes = 60;
  EXPECT_EQ(FormatWmiEventTime("short"), "2023.03.01  10:30:00");
}

TEST_F(EventTimeTest, FormatsInLocalTime) {
  fake::TimeZone().biasMinutes = 120;
  EXPECT_EQ(FormatWmiEventTime("20221231230507.000000-000"), "2023.01.01  01:05:07");
}

TEST_F(EventTimeTest, AnImpossibleDatePrintsAsWritten) {
  EXPECT_EQ(FormatWmiEventTime("20221399250000.000000-000"), "2022.13.99  25:00:00");
}

TEST_F(EventTimeTest, DayWindowByTheApproximateDistance) {
  struct Case {
    const char* time;
    int days;
    bool inside;
  };
  const Case cases[] = {
      {"20230131120000.000000+000", 30, false},  // 2 × 30 − 30 = 30
      {"20230202120000.000000+000", 30, true},   // 30 − 1 = 29
      {"20230209000000.000000+000", 20, false},  // 30 − 8 = 22
      {"20230211000000.000000+000", 20, false},  // 30 − 10 = 20
      {"20230212000000.000000+000", 20, true},   // 19
      {"20230321000000.000000+000", 20, false},  // future: |−20|
      {"20230320000000.000000+000", 20, true},   // future: |−19|
      {"20220301000000.000000+000", 400, true},  // 365
      {"20220301000000.000000+000", 365, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsWithinDays(c.time, c.days), c.inside) << c.time << " within " << c.days;
  }
}

TEST_F(EventTimeTest, FilterTablesFollowTheirCaseRules) {
  EXPECT_TRUE(IsApplicationKeepSource("Application Error"));
  EXPECT_FALSE(IsApplicationKeepSource("application error"));
  EXPECT_FALSE(IsApplicationKeepSource("Chkdsk"));
  EXPECT_TRUE(IsClassicApplicationKeepSource("Chkdsk"));
  EXPECT_TRUE(IsClassicApplicationKeepSource("DrWatson"));
  EXPECT_FALSE(IsClassicApplicationKeepSource("chkdsk"));
  EXPECT_TRUE(IsSelectedSystemSource(LowerAscii("Save Dump")));
  EXPECT_TRUE(IsSelectedSystemSource(LowerAscii("LmrQX2")));
  EXPECT_FALSE(IsSelectedSystemSource(LowerAscii("lmrqx22")));  // one character longer
  EXPECT_FALSE(IsSelectedSystemSource("Save Dump"));              // callers lower-case first
}

TEST_F(EventTimeTest, TheOldDriversAreTheFirstTwoDriverSources) {
  ASSERT_EQ(config::DriverSources.size(), 32u);
  ASSERT_EQ(config::OldDriverSources.size(), 2u);
  EXPECT_EQ(std::string(config::OldDriverSources[0]), config::DriverSources[0]);
  EXPECT_EQ(std::string(config::OldDriverSources[1]), config::DriverSources[1]);
  EXPECT_TRUE(IsOldDriverSource(config::DriverSources[1]));
  EXPECT_FALSE(IsOldDriverSource(config::DriverSources[2]));
  for (const char* source : config::DriverSources) {
    EXPECT_EQ(LowerAscii(source), source);
  }
  for (const config::DriverDisplayName& row : config::DriverDisplayNames) {
    EXPECT_TRUE(IsSelectedSystemSource(row.source)) << row.source;
    EXPECT_EQ(SystemDisplayName(row.source, "whatever"), row.name);
  }
  EXPECT_EQ(SystemDisplayName("lmrqx", "LMRQX"), "LMRQX");
}

}  // namespace

// The tick counter and the local time.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/clock.h"

namespace {

TEST(ClockWinTest, SleepAdvancesTheTickCounter) {
  platform::Clock& clock = platform::GetClock();
  const uint32_t before = clock.TickCount();
  clock.Sleep(120);
  const uint32_t elapsed = clock.TickCount() - before;
  EXPECT_GE(elapsed, 100u);  // the counter's resolution is 10-16 ms
  EXPECT_LT(elapsed, 5000u);
}

TEST(ClockWinTest, NowIsTheLocalTime) {
  SYSTEMTIME before;
  ::GetLocalTime(&before);
  const platform::LocalTime now = platform::GetClock().Now();
  SYSTEMTIME after;
  ::GetLocalTime(&after);
  // Unless a minute turned over in between, the fields are those of GetLocalTime.
  if (before.wMinute == after.wMinute) {
    EXPECT_EQ(now.year, before.wYear);
    EXPECT_EQ(now.month, before.wMonth);
    EXPECT_EQ(now.day, before.wDay);
    EXPECT_EQ(now.hour, before.wHour);
    EXPECT_EQ(now.minute, before.wMinute);
    EXPECT_GE(now.second, before.wSecond);
    EXPECT_LE(now.second, after.wSecond);
  }
  EXPECT_GE(now.year, 2020);
  EXPECT_GE(now.month, 1);
  EXPECT_LE(now.month, 12);
  EXPECT_GE(now.day, 1);
  EXPECT_LE(now.day, 31);
}

}  // namespace

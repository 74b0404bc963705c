// UTC to local time, as the Windows calls of this zone give it.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/time_zone.h"

namespace {

TEST(TimeZoneWinTest, LocalFromUtcAgreesWithTheSystemCall) {
  SYSTEMTIME utc = {};
  utc.wYear = 2024;
  utc.wMonth = 7;
  utc.wDay = 15;
  utc.wHour = 10;
  utc.wMinute = 20;
  utc.wSecond = 30;
  SYSTEMTIME local = {};
  ASSERT_TRUE(::SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local));
  const auto converted = platform::GetTimeZone().LocalFromUtc({2024, 7, 15, 10, 20, 30});
  ASSERT_TRUE(converted);
  EXPECT_EQ(converted->year, local.wYear);
  EXPECT_EQ(converted->day, local.wDay);
  EXPECT_EQ(converted->hour, local.wHour);
  EXPECT_EQ(converted->minute, 20);
  EXPECT_EQ(converted->second, 30);
}

TEST(TimeZoneWinTest, AnImpossibleDateHasNoLocalTime) {
  const auto impossible = platform::GetTimeZone().LocalFromUtc({2024, 13, 40, 25, 61, 61});
  ASSERT_FALSE(impossible);
  EXPECT_EQ(impossible.error(), platform::kErrorInvalidParameter);
}

TEST(TimeZoneWinTest, LocalFromFileTimeOfTheEpoch) {
  // 1970-01-01 00:00:30 UTC.
  const uint64_t fileTime = 116444736000000000ull + 30ull * 10000000ull;
  FILETIME utc = {static_cast<DWORD>(fileTime), static_cast<DWORD>(fileTime >> 32)};
  FILETIME local;
  SYSTEMTIME expected;
  ASSERT_TRUE(::FileTimeToLocalFileTime(&utc, &local));
  ASSERT_TRUE(::FileTimeToSystemTime(&local, &expected));
  const auto converted = platform::GetTimeZone().LocalFromFileTime(fileTime);
  ASSERT_TRUE(converted);
  EXPECT_EQ(converted->year, expected.wYear);
  EXPECT_EQ(converted->hour, expected.wHour);
  EXPECT_EQ(converted->second, 30);
}

}  // namespace

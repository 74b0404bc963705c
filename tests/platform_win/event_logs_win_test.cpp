// The classic event log as the system gives it (under Wine: logs that open
// but hold no records).
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/event_logs.h"

namespace {

using platform::EventLogCharset;

TEST(EventLogsWinTest, TheSystemLogsOpenNarrowAndWide) {
  for (const char* name : {"Application", "System", "Setup"}) {
    for (EventLogCharset charset : {EventLogCharset::kNarrow, EventLogCharset::kWide}) {
      auto log = platform::GetEventLogs().Open(name, charset);
      ASSERT_TRUE(log) << name << " error " << log.error();
      EXPECT_TRUE((*log)->OldestRecord()) << name;
      EXPECT_TRUE((*log)->NumberOfRecords()) << name;
    }
  }
}

TEST(EventLogsWinTest, AReadGivesRecordsOrFailsWithItsError) {
  auto log = platform::GetEventLogs().Open("Application", EventLogCharset::kNarrow);
  ASSERT_TRUE(log);
  const platform::Sized<std::vector<uint8_t>> read = (*log)->Read(
      platform::kEventLogSequentialRead | platform::kEventLogForwardsRead, 65536);
  if (read) {
    ASSERT_GE(read->size(), 56u);
    EXPECT_EQ((*read)[4], 'L');  // the record signature "LfLe"
    EXPECT_EQ((*read)[5], 'f');
  } else {
    EXPECT_EQ(read.error(), platform::kErrorHandleEof);
  }
}

TEST(EventLogsWinTest, AWideReadOfTheSetupLogEndsOrGivesRecords) {
  auto log = platform::GetEventLogs().Open("Setup", EventLogCharset::kWide);
  ASSERT_TRUE(log);
  const platform::Sized<std::vector<uint8_t>> read = (*log)->Read(
      platform::kEventLogSequentialRead | platform::kEventLogBackwardsRead, 16);
  // Sixteen bytes hold no record: too small, or nothing to read.
  EXPECT_TRUE(read.error() == platform::kErrorInsufficientBuffer ||
              read.error() == platform::kErrorHandleEof)
      << read.error();
}

}  // namespace

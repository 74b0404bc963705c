#include "sections/event_logs/classic_event_logs.h"

#include <functional>
#include <memory>

#include "common/progress.h"
#include "config/event_filters.h"
#include "platform/clock.h"
#include "platform/event_logs.h"
#include "sections/event_logs/classic_event_message.h"
#include "sections/event_logs/event_file_time.h"
#include "sections/event_logs/event_filters.h"
#include "sections/event_logs/event_time.h"
#include "sections/event_logs/section_head.h"
#include "sections/event_logs/setup_event_log.h"

namespace sections::event_logs {
namespace {

using common::TickProgress;

constexpr uint32_t kReadBufferSize = 65536;
constexpr uint32_t kOldestFirst =
    platform::kEventLogSequentialRead | platform::kEventLogForwardsRead;

// Reads the whole log oldest first and hands each record to `action`; a
// failed read (the end, or a record larger than the buffer) ends it.
void ReadRecords(platform::EventLog& log,
                 const std::function<void(const NarrowEventRecord&)>& action) {
  for (;;) {
    const platform::Sized<std::vector<uint8_t>> read = log.Read(kOldestFirst, kReadBufferSize);
    if (!read) return;
    TickProgress(false);
    for (const NarrowEventRecord& record : ParseNarrowRecords(common::ByteView(*read))) {
      action(record);
    }
  }
}

// Ends the block with exactly one CR LF.
void EndLine(std::string& block) {
  while (!block.empty() && (block.back() == '\r' || block.back() == '\n')) block.pop_back();
  block += "\r\n";
}

}  // namespace

std::string FormatClassicEventTime(uint32_t timeGenerated) {
  const std::optional<platform::LocalTime> local = LocalTimeOfSeconds(timeGenerated);
  return FormatEventTime(local ? *local : platform::LocalTime());
}

bool IsClassicEventWithinDays(uint32_t timeGenerated, int days) {
  const std::optional<platform::LocalTime> local = LocalTimeOfSeconds(timeGenerated);
  if (!local) return false;
  return DayDistance(platform::GetClock().Now(), *local) < days;
}

std::string GetEventLogsInformationClassic(int& keptSystemEvents) {
  platform::EventLogs& logs = platform::GetEventLogs();
  std::string block = SectionHead("*** Applications Event Log Information ***\r\n");
  {
    platform::Result<std::unique_ptr<platform::EventLog>> application =
        logs.Open("Application", platform::EventLogCharset::kNarrow);
    if (!application) {
      block += "*** WARNING: Failed to open Application event log.\r\n";
      return block;
    }
    if ((*application)->OldestRecord()) {
      ReadRecords(**application, [&](const NarrowEventRecord& record) {
        if (!IsClassicEventWithinDays(record.timeGenerated, config::kApplicationDays)) return;
        if (record.eventType != 1 && !IsClassicApplicationKeepSource(record.source)) return;
        block += FormatClassicEventTime(record.timeGenerated) + " : " + record.source + " : " +
                 ComposeEventMessage(record, std::string());
        EndLine(block);
      });
    }
  }

  block += "\r\n";
  block += SectionHead("*** Setup Event Log Information ***\r\n");
  block += GetSetupEventLogText();
  block += "\r\n";

  block += SectionHead("*** System Event Log Information ***\r\n");
  platform::Result<std::unique_ptr<platform::EventLog>> system =
      logs.Open("System", platform::EventLogCharset::kNarrow);
  if (!system) {
    block += "!* WARNING: Failed to open System event log.\r\n";
    return block;
  }
  if (!(*system)->OldestRecord()) return block;
  // Describes the last selected event in reading order.
  bool oldDriver = false;
  ReadRecords(**system, [&](const NarrowEventRecord& record) {
    if (!IsClassicEventWithinDays(record.timeGenerated, config::kClassicSystemDays)) return;
    const std::string lower = LowerAscii(record.source);
    if (!IsSelectedSystemSource(lower)) return;
    ++keptSystemEvents;
    oldDriver = IsOldDriverSource(lower);
    block += FormatClassicEventTime(record.timeGenerated) + " : " +
             SystemDisplayName(lower, record.source) + " : " +
             ComposeEventMessage(record, config::kDriverMessageModule);
    EndLine(block);
  });
  if (oldDriver) block += "WARNING. Found old ultrasound scanner drivers.\r\n";
  return block;
}

}  // namespace sections::event_logs

// Walking the EVENTLOGRECORDs of one classic event-log read. Every length and
// offset is checked against the bytes read: a record whose length is zero,
// unaligned, too small or larger than what is left ends the walk; strings
// are taken only where they end with a NUL inside their record.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/byte_view.h"

namespace sections::event_logs {

constexpr size_t kEventRecordHeaderSize = 56;  // the fixed part of EVENTLOGRECORD

template <typename Text>
struct EventRecord {
  uint32_t timeGenerated = 0;  // seconds since 1970-01-01 00:00 UTC
  uint32_t eventId = 0;
  uint16_t eventType = 0;
  uint16_t numStrings = 0;     // as the record states it
  Text source;
  std::vector<Text> strings;   // the insertion strings that could be read
};

using NarrowEventRecord = EventRecord<std::string>;
using WideEventRecord = EventRecord<std::u16string>;

// The records of a ReadEventLogA buffer, in buffer order.
std::vector<NarrowEventRecord> ParseNarrowRecords(common::ByteView bytes);
// The records of a ReadEventLogW buffer.
std::vector<WideEventRecord> ParseWideRecords(common::ByteView bytes);

}  // namespace sections::event_logs

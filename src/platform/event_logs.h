// The classic event log: OpenEventLogA / OpenEventLogW on the local machine,
// GetOldestEventLogRecord, GetNumberOfEventLogRecords, ReadEventLogA /
// ReadEventLogW, CloseEventLog. Records are handed over as the raw bytes the
// read gave (EVENTLOGRECORD after EVENTLOGRECORD), for portable code to walk.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/result.h"
#include "platform/win32_errors.h"

namespace platform {

// ReadEventLog flags.
constexpr uint32_t kEventLogSequentialRead = 0x1;
constexpr uint32_t kEventLogForwardsRead = 0x4;
constexpr uint32_t kEventLogBackwardsRead = 0x8;

// Narrow logs give narrow records (the A calls), wide ones UTF-16 records.
enum class EventLogCharset { kNarrow, kWide };

// An open log; closed on destruction.
class EventLog {
 public:
  virtual ~EventLog() = default;
  EventLog() = default;
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;

  virtual Result<uint32_t> OldestRecord() = 0;
  virtual Result<uint32_t> NumberOfRecords() = 0;
  // One sequential read with `flags` (offset 0) into `capacity` bytes: the
  // bytes read, or the error; with kErrorInsufficientBuffer the size is what
  // the next record needs.
  virtual Sized<std::vector<uint8_t>> Read(uint32_t flags, uint32_t capacity) = 0;
};

class EventLogs {
 public:
  virtual ~EventLogs() = default;
  // Opens the log `name` ("Application", "System", "Setup") on this machine.
  virtual Result<std::unique_ptr<EventLog>> Open(const std::string& name,
                                                 EventLogCharset charset) = 0;
};

EventLogs& GetEventLogs();

}  // namespace platform

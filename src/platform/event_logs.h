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

// What one ReadEventLog call gave.
struct EventLogRead {
  uint32_t error = kNoError;   // kNoError on success
  std::vector<uint8_t> bytes;  // the bytes read, on success
  uint32_t bytesNeeded = 0;    // with kErrorInsufficientBuffer: the size the next record needs
};

// An open log; closed on destruction.
class EventLog {
 public:
  virtual ~EventLog() = default;
  EventLog() = default;
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;

  virtual Result<uint32_t> OldestRecord() = 0;
  virtual Result<uint32_t> NumberOfRecords() = 0;
  // One sequential read with `flags` (offset 0) into `capacity` bytes.
  virtual EventLogRead Read(uint32_t flags, uint32_t capacity) = 0;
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

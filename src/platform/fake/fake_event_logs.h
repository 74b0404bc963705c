// Classic event logs a test fills with raw records, narrow and wide.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/event_logs.h"
#include "platform/win32_errors.h"

namespace fake {

class FakeEventLogs : public platform::EventLogs {
 public:
  struct Log {
    bool openable = true;
    bool oldestFails = false;
    // Records oldest first, each whole EVENTLOGRECORD bytes.
    std::vector<std::vector<uint8_t>> narrowRecords;
    std::vector<std::vector<uint8_t>> wideRecords;
    // The read after this many successful reads fails with `readError`.
    int readsBeforeFailure = -1;
    uint32_t readError = platform::kErrorInvalidFunction;
  };

  // The log, created if need be (a log that was never created cannot open).
  Log& LogNamed(const std::string& name);

  platform::Result<std::unique_ptr<platform::EventLog>> Open(
      const std::string& name, platform::EventLogCharset charset) override;

  int openLogs = 0;               // opened and not yet closed
  std::vector<uint32_t> reads;    // the capacity of every read, in order
  std::vector<std::string> opened;  // every log opened, narrow ones as "A:name", wide "W:name"

 private:
  std::map<std::string, Log> logs_;  // by lower-cased name
};

FakeEventLogs& EventLogs();

}  // namespace fake

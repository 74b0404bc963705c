#include "platform/fake/fake_event_logs.h"

#include "platform/fake/fake_names.h"
#include "platform/fake/fake_reset.h"
#include "platform/win32_errors.h"

namespace fake {
namespace {

const ResetRegistration kReset([] { EventLogs() = FakeEventLogs(); });

class FakeEventLog : public platform::EventLog {
 public:
  FakeEventLog(const FakeEventLogs::Log& log, bool wide, FakeEventLogs& owner)
      : log_(log), records_(wide ? log.wideRecords : log.narrowRecords), owner_(owner) {
    ++owner_.openLogs;
  }
  ~FakeEventLog() override { --owner_.openLogs; }

  platform::Result<uint32_t> OldestRecord() override {
    if (log_.oldestFails) return platform::Result<uint32_t>::Fail(1);
    return platform::Result<uint32_t>::Ok(1);
  }
  platform::Result<uint32_t> NumberOfRecords() override {
    return platform::Result<uint32_t>::Ok(static_cast<uint32_t>(records_.size()));
  }

  // Whole records from where the last read ended, as many as fit.
  platform::EventLogRead Read(uint32_t flags, uint32_t capacity) override {
    owner_.reads.push_back(capacity);
    platform::EventLogRead read;
    if (log_.readsBeforeFailure >= 0 && successfulReads_ >= log_.readsBeforeFailure) {
      read.error = log_.readError;
      return read;
    }
    const bool backwards = (flags & platform::kEventLogBackwardsRead) != 0;
    if (next_ >= records_.size()) {
      read.error = platform::kErrorHandleEof;
      return read;
    }
    while (next_ < records_.size()) {
      const std::vector<uint8_t>& record =
          records_[backwards ? records_.size() - 1 - next_ : next_];
      if (read.bytes.size() + record.size() > capacity) break;
      read.bytes.insert(read.bytes.end(), record.begin(), record.end());
      ++next_;
    }
    if (read.bytes.empty()) {
      read.error = platform::kErrorInsufficientBuffer;
      read.bytesNeeded = static_cast<uint32_t>(
          records_[backwards ? records_.size() - 1 - next_ : next_].size());
      return read;
    }
    ++successfulReads_;
    return read;
  }

 private:
  const FakeEventLogs::Log& log_;
  const std::vector<std::vector<uint8_t>>& records_;
  FakeEventLogs& owner_;
  size_t next_ = 0;
  int successfulReads_ = 0;
};

}  // namespace

FakeEventLogs::Log& FakeEventLogs::LogNamed(const std::string& name) {
  return logs_[LowerCase(name)];
}

platform::Result<std::unique_ptr<platform::EventLog>> FakeEventLogs::Open(
    const std::string& name, platform::EventLogCharset charset) {
  using Opened = platform::Result<std::unique_ptr<platform::EventLog>>;
  const bool wide = charset == platform::EventLogCharset::kWide;
  opened.push_back((wide ? "W:" : "A:") + name);
  const auto found = logs_.find(LowerCase(name));
  if (found == logs_.end() || !found->second.openable) return Opened::Fail(platform::kErrorFileNotFound);
  return Opened::Ok(std::make_unique<FakeEventLog>(found->second, wide, *this));
}

FakeEventLogs& EventLogs() {
  static FakeEventLogs logs;
  return logs;
}

}  // namespace fake

platform::EventLogs& platform::GetEventLogs() { return fake::EventLogs(); }

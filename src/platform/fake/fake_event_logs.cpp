#include "platform/fake/fake_event_logs.h"

#include "platform/fake/fake_names.h"
#include "platform/fake/fake_reset.h"
#include "platform/fake/fault_point.h"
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
    if (CallFails("event_logs.OldestRecord"))
      return platform::Result<uint32_t>::Fail(platform::kErrorAccessDenied);
    if (log_.oldestFails) return platform::Result<uint32_t>::Fail(platform::kErrorInvalidFunction);
    return platform::Result<uint32_t>::Ok(1);
  }
  platform::Result<uint32_t> NumberOfRecords() override {
    if (CallFails("event_logs.NumberOfRecords"))
      return platform::Result<uint32_t>::Fail(platform::kErrorAccessDenied);
    return platform::Result<uint32_t>::Ok(static_cast<uint32_t>(records_.size()));
  }

  // Whole records from where the last read ended, as many as fit.
  platform::Sized<std::vector<uint8_t>> Read(uint32_t flags, uint32_t capacity) override {
    using Bytes = platform::Sized<std::vector<uint8_t>>;
    owner_.reads.push_back(capacity);
    if (CallFails("event_logs.Read")) return Bytes::Fail(platform::kErrorAccessDenied, 0);
    if (log_.readsBeforeFailure >= 0 && successfulReads_ >= log_.readsBeforeFailure) {
      return Bytes::Fail(log_.readError, 0);
    }
    const bool backwards = (flags & platform::kEventLogBackwardsRead) != 0;
    if (next_ >= records_.size()) return Bytes::Fail(platform::kErrorHandleEof, 0);
    std::vector<uint8_t> bytes;
    while (next_ < records_.size()) {
      const std::vector<uint8_t>& record =
          records_[backwards ? records_.size() - 1 - next_ : next_];
      if (bytes.size() + record.size() > capacity) break;
      bytes.insert(bytes.end(), record.begin(), record.end());
      ++next_;
    }
    if (bytes.empty()) {
      return Bytes::Fail(platform::kErrorInsufficientBuffer,
                         records_[backwards ? records_.size() - 1 - next_ : next_].size());
    }
    ++successfulReads_;
    return Bytes::Ok(std::move(bytes), 0);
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
  if (CallFails("event_logs.Open")) return Opened::Fail(platform::kErrorAccessDenied);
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

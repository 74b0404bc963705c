#include "platform/fake/fake_modern_event_log.h"

#include <algorithm>

#include "platform/fake/fake_reset.h"
#include "platform/fake/fault_point.h"
#include "platform/win32_errors.h"

namespace fake {
namespace {

const ResetRegistration kReset([] { ModernEventLogs() = FakeModernEventLogs(); });

class FakeQuery : public platform::ModernEventQuery {
 public:
  FakeQuery(std::vector<platform::ModernEvent> events, FakeModernEventLogs& owner)
      : events_(std::move(events)), owner_(owner) {
    ++owner_.openQueries;
  }
  ~FakeQuery() override { --owner_.openQueries; }

  platform::Result<platform::ModernEventBatch> Next(uint32_t batchSize) override {
    using Batch = platform::Result<platform::ModernEventBatch>;
    if (CallFails("modern_event_log.Next")) return Batch::Fail(platform::kErrorAccessDenied);
    if (next_ >= events_.size()) return Batch::Fail(platform::kErrorNoMoreItems);
    platform::ModernEventBatch batch;
    const size_t end = std::min(events_.size(), next_ + batchSize);
    for (; next_ < end; ++next_) {
      if (static_cast<int>(next_) == owner_.failingEvent) {
        batch.failed = true;
        next_ = end;
        break;
      }
      batch.events.push_back(events_[next_]);
    }
    return Batch::Ok(std::move(batch));
  }

 private:
  std::vector<platform::ModernEvent> events_;
  FakeModernEventLogs& owner_;
  size_t next_ = 0;
};

class FakeApi : public platform::ModernEventApi {
 public:
  explicit FakeApi(FakeModernEventLogs& owner) : owner_(owner) { ++owner_.loads; }
  ~FakeApi() override { --owner_.loads; }

  platform::Result<std::unique_ptr<platform::ModernEventQuery>> QueryChannel(
      const std::u16string& channel, uint32_t flags) override {
    using Query = platform::Result<std::unique_ptr<platform::ModernEventQuery>>;
    if (CallFails("modern_event_log.QueryChannel"))
      return Query::Fail(platform::kErrorAccessDenied);
    owner_.queryFlags.push_back(flags);
    const auto found = owner_.channels.find(channel);
    if (owner_.queryFails || found == owner_.channels.end()) {
      return Query::Fail(platform::kErrorEvtChannelNotFound);
    }
    std::vector<platform::ModernEvent> events = found->second;
    if (flags & platform::kEvtQueryReverseDirection) std::reverse(events.begin(), events.end());
    return Query::Ok(std::make_unique<FakeQuery>(std::move(events), owner_));
  }

 private:
  FakeModernEventLogs& owner_;
};

}  // namespace

platform::Result<std::unique_ptr<platform::ModernEventApi>> FakeModernEventLogs::Load() {
  using Api = platform::Result<std::unique_ptr<platform::ModernEventApi>>;
  if (CallFails("modern_event_log.Load")) return Api::Fail(platform::kErrorModNotFound);
  if (!available) return Api::Fail(platform::kErrorModNotFound);
  return Api::Ok(std::make_unique<FakeApi>(*this));
}

FakeModernEventLogs& ModernEventLogs() {
  static FakeModernEventLogs logs;
  return logs;
}

}  // namespace fake

platform::ModernEventLogs& platform::GetModernEventLogs() { return fake::ModernEventLogs(); }

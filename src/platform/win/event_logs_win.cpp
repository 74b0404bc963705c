#include <windows.h>

#include "platform/event_logs.h"
#include "platform/win/last_error.h"
#include "platform/win/scoped_handle.h"
#include "platform/win/wide_text.h"

namespace platform {
namespace {

struct EventLogTraits {
  using Handle = HANDLE;
  static Handle Invalid() { return nullptr; }
  static bool IsValid(Handle h) { return h != nullptr; }
  static void Close(Handle h) { ::CloseEventLog(h); }
};
using ScopedEventLog = win::ScopedGeneric<EventLogTraits>;

class WinEventLog : public EventLog {
 public:
  WinEventLog(ScopedEventLog log, bool wide) : log_(std::move(log)), wide_(wide) {}

  Result<uint32_t> OldestRecord() override {
    DWORD record = 0;
    if (!::GetOldestEventLogRecord(log_.Get(), &record)) {
      return Result<uint32_t>::Fail(win::LastError());
    }
    return Result<uint32_t>::Ok(record);
  }

  Result<uint32_t> NumberOfRecords() override {
    DWORD count = 0;
    if (!::GetNumberOfEventLogRecords(log_.Get(), &count)) {
      return Result<uint32_t>::Fail(win::LastError());
    }
    return Result<uint32_t>::Ok(count);
  }

  Sized<std::vector<uint8_t>> Read(uint32_t flags, uint32_t capacity) override {
    using Bytes = Sized<std::vector<uint8_t>>;
    // Records are DWORD-aligned; a DWORD buffer keeps them so.
    std::vector<DWORD> buffer((capacity + 3) / 4 + 1);
    DWORD bytesRead = 0;
    DWORD bytesNeeded = 0;
    const BOOL ok = wide_ ? ::ReadEventLogW(log_.Get(), flags, 0, buffer.data(), capacity,
                                            &bytesRead, &bytesNeeded)
                          : ::ReadEventLogA(log_.Get(), flags, 0, buffer.data(), capacity,
                                            &bytesRead, &bytesNeeded);
    if (!ok) return Bytes::Fail(win::LastError(), bytesNeeded);
    const auto* bytes = reinterpret_cast<const uint8_t*>(buffer.data());
    const DWORD kept = bytesRead < capacity ? bytesRead : capacity;
    return Bytes::Ok(std::vector<uint8_t>(bytes, bytes + kept), 0);
  }

 private:
  ScopedEventLog log_;
  bool wide_;
};

class WinEventLogs : public EventLogs {
 public:
  Result<std::unique_ptr<EventLog>> Open(const std::string& name,
                                         EventLogCharset charset) override {
    using Opened = Result<std::unique_ptr<EventLog>>;
    const bool wide = charset == EventLogCharset::kWide;
    ScopedEventLog log(wide ? ::OpenEventLogW(nullptr, win::WideFromAnsi(name).c_str())
                            : ::OpenEventLogA(nullptr, name.c_str()));
    if (!log.IsValid()) return Opened::Fail(win::LastError());
    return Opened::Ok(std::make_unique<WinEventLog>(std::move(log), wide));
  }
};

}  // namespace

EventLogs& GetEventLogs() {
  static WinEventLogs logs;
  return logs;
}

}  // namespace platform

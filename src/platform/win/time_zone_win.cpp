#include <windows.h>

#include "platform/time_zone.h"
#include "platform/win/last_error.h"

namespace platform {
namespace {

LocalTime FromSystemTime(const SYSTEMTIME& time) {
  return {time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond};
}

class WinTimeZone : public TimeZone {
 public:
  Result<LocalTime> LocalFromUtc(const LocalTime& utc) override {
    SYSTEMTIME in = {};
    in.wYear = static_cast<WORD>(utc.year);
    in.wMonth = static_cast<WORD>(utc.month);
    in.wDay = static_cast<WORD>(utc.day);
    in.wHour = static_cast<WORD>(utc.hour);
    in.wMinute = static_cast<WORD>(utc.minute);
    in.wSecond = static_cast<WORD>(utc.second);
    SYSTEMTIME out = {};
    if (!::SystemTimeToTzSpecificLocalTime(nullptr, &in, &out)) {
      return Result<LocalTime>::Fail(win::LastError());
    }
    return Result<LocalTime>::Ok(FromSystemTime(out));
  }

  Result<LocalTime> LocalFromFileTime(uint64_t fileTime) override {
    FILETIME utc;
    utc.dwLowDateTime = static_cast<DWORD>(fileTime);
    utc.dwHighDateTime = static_cast<DWORD>(fileTime >> 32);
    FILETIME local;
    SYSTEMTIME out;
    if (!::FileTimeToLocalFileTime(&utc, &local) || !::FileTimeToSystemTime(&local, &out)) {
      return Result<LocalTime>::Fail(win::LastError());
    }
    return Result<LocalTime>::Ok(FromSystemTime(out));
  }
};

}  // namespace

TimeZone& GetTimeZone() {
  static WinTimeZone zone;
  return zone;
}

}  // namespace platform

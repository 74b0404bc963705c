// The current time zone: SystemTimeToTzSpecificLocalTime,
// FileTimeToLocalFileTime, FileTimeToSystemTime.
#pragma once

#include <cstdint>

#include "platform/clock.h"
#include "platform/result.h"
#include "platform/win32_errors.h"

namespace platform {

class TimeZone {
 public:
  virtual ~TimeZone() = default;
  // SystemTimeToTzSpecificLocalTime with no zone (the current one, with the
  // daylight rule of that date); a date that is not a valid one fails with
  // kErrorInvalidParameter.
  virtual Result<LocalTime> LocalFromUtc(const LocalTime& utc) = 0;
  // FileTimeToLocalFileTime (today's bias), then FileTimeToSystemTime; fails
  // when a conversion does.
  virtual Result<LocalTime> LocalFromFileTime(uint64_t fileTime) = 0;
};

TimeZone& GetTimeZone();

}  // namespace platform

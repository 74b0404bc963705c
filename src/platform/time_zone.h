// The current time zone: SystemTimeToTzSpecificLocalTime,
// FileTimeToLocalFileTime, FileTimeToSystemTime.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/clock.h"

namespace platform {

class TimeZone {
 public:
  virtual ~TimeZone() = default;
  // SystemTimeToTzSpecificLocalTime with no zone (the current one, with the
  // daylight rule of that date); nothing when the date is not a valid one.
  virtual std::optional<LocalTime> LocalFromUtc(const LocalTime& utc) = 0;
  // FileTimeToLocalFileTime (today's bias), then FileTimeToSystemTime;
  // nothing when a conversion fails.
  virtual std::optional<LocalTime> LocalFromFileTime(uint64_t fileTime) = 0;
};

TimeZone& GetTimeZone();

}  // namespace platform

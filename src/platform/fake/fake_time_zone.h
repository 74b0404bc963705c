// A time zone a fixed number of minutes ahead of UTC.
#pragma once

#include "platform/time_zone.h"

namespace fake {

class FakeTimeZone : public platform::TimeZone {
 public:
  std::optional<platform::LocalTime> LocalFromUtc(const platform::LocalTime& utc) override;
  std::optional<platform::LocalTime> LocalFromFileTime(uint64_t fileTime) override;

  int biasMinutes = 0;  // local time minus UTC
};

FakeTimeZone& TimeZone();

}  // namespace fake

// A time zone a fixed number of minutes ahead of UTC.
#pragma once

#include "platform/time_zone.h"

namespace fake {

class FakeTimeZone : public platform::TimeZone {
 public:
  platform::Result<platform::LocalTime> LocalFromUtc(const platform::LocalTime& utc) override;
  platform::Result<platform::LocalTime> LocalFromFileTime(uint64_t fileTime) override;

  int biasMinutes = 0;  // local time minus UTC
};

FakeTimeZone& TimeZone();

}  // namespace fake

#include "sections/event_logs/event_file_time.h"

#include "platform/civil_time.h"
#include "platform/time_zone.h"

namespace sections::event_logs {

uint64_t FileTimeOfSeconds(uint32_t seconds) {
  return uint64_t{seconds} * platform::kFileTicksPerSecond + platform::kFileTimeOf1970;
}

std::optional<platform::LocalTime> LocalTimeOfSeconds(uint32_t seconds) {
  const platform::Result<platform::LocalTime> local =
      platform::GetTimeZone().LocalFromFileTime(FileTimeOfSeconds(seconds));
  if (!local) return std::nullopt;
  return *local;
}

}  // namespace sections::event_logs

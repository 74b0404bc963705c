// Classic event times: seconds since 1970 in UTC, shown in local time.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/clock.h"

namespace sections::event_logs {

// The FILETIME of `seconds` after 1970-01-01 00:00 UTC.
uint64_t FileTimeOfSeconds(uint32_t seconds);

// Local time of the record time; nothing when the zone cannot convert it.
std::optional<platform::LocalTime> LocalTimeOfSeconds(uint32_t seconds);

}  // namespace sections::event_logs

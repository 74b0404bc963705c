// Event times: the WMI date-time text, the approximate day distance of the
// filters, and the time format of the event lines.
#pragma once

#include <string>

#include "platform/clock.h"

namespace sections::event_logs {

// The first 14 characters of a WMI date-time (yyyymmddHHMMSS, UTC) over the
// current local time; a shorter text leaves the current local time.
platform::LocalTime ParseWmiDateTime(const std::string& text);

// "yyyy.mm.dd  hh:mm:ss" of the WMI date-time in local time.
std::string FormatWmiEventTime(const std::string& text);

// Whether the event's date (as written, no zone) lies fewer than `days` days
// from today by the approximate distance.
bool IsWithinDays(const std::string& text, int days);

// |Δyear × 365 + Δmonth × 30 + Δday|: months count 30 days, years 365.
long long DayDistance(const platform::LocalTime& now, const platform::LocalTime& event);

// "%02d.%02d.%02d  %02d:%02d:%02d" (two blanks between date and time).
std::string FormatEventTime(const platform::LocalTime& time);

}  // namespace sections::event_logs

#include "sections/event_logs/event_time.h"

#include <cctype>
#include <cstdlib>

#include "common/day_distance.h"
#include "common/report_text.h"
#include "platform/time_zone.h"

namespace sections::event_logs {
namespace {

// The piece read as atoi reads it: blanks, a sign, then the leading digits.
int DecimalPiece(const std::string& text, size_t at, size_t length) {
  const std::string piece = text.substr(at, length);
  return std::atoi(piece.c_str());
}

}  // namespace

platform::LocalTime ParseWmiDateTime(const std::string& text) {
  platform::LocalTime time = platform::GetClock().Now();
  if (text.size() < 14) return time;
  time.year = DecimalPiece(text, 0, 4);
  time.month = DecimalPiece(text, 4, 2);
  time.day = DecimalPiece(text, 6, 2);
  time.hour = DecimalPiece(text, 8, 2);
  time.minute = DecimalPiece(text, 10, 2);
  time.second = DecimalPiece(text, 12, 2);
  return time;
}

std::string FormatWmiEventTime(const std::string& text) {
  const platform::LocalTime utc = ParseWmiDateTime(text);
  // A date the zone cannot convert prints as written.
  const platform::Result<platform::LocalTime> local = platform::GetTimeZone().LocalFromUtc(utc);
  return FormatEventTime(local.value_or(utc));
}

long long DayDistance(const platform::LocalTime& now, const platform::LocalTime& event) {
  return common::ApproximateDayDistance(event.year, event.month, event.day, now.year, now.month,
                                        now.day);
}

bool IsWithinDays(const std::string& text, int days) {
  const platform::LocalTime event = ParseWmiDateTime(text);
  return DayDistance(platform::GetClock().Now(), event) < days;
}

std::string FormatEventTime(const platform::LocalTime& time) {
  return common::FormatTimeStamp(time.year, time.month, time.day, time.hour, time.minute,
                                 time.second);
}

}  // namespace sections::event_logs

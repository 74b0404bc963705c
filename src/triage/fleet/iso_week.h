// Calendar days and ISO 8601 weeks of a report's own date, without the
// C library's time zone: a week runs Monday to Sunday and belongs to the
// year of its Thursday.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace triage {

// Days since 1970-01-01 of "YYYY-MM-DD..." (what follows the day is left
// alone); nothing for a date that is none.
std::optional<int64_t> DayNumber(std::string_view date);
// "YYYY-MM-DD" of a day number.
std::string DayText(int64_t day);

struct IsoWeek {
  int year = 0;
  int week = 0;     // 1 to 53
  int64_t monday = 0;  // its first day
  // "2020-W17"
  std::string Name() const;
};

IsoWeek WeekOf(int64_t day);

}  // namespace triage

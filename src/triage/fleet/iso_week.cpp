#include "triage/fleet/iso_week.h"

#include <cstdio>

namespace triage {
namespace {

// The proleptic Gregorian calendar's days, counted in eras of 400 years.
int64_t DaysFromCivil(int64_t year, unsigned month, unsigned day) {
  year -= month <= 2;
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const unsigned yearOfEra = static_cast<unsigned>(year - era * 400);
  const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + static_cast<int64_t>(dayOfEra) - 719468;
}

struct Civil {
  int64_t year;
  unsigned month, day;
};

Civil CivilFromDays(int64_t days) {
  days += 719468;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const unsigned dayOfEra = static_cast<unsigned>(days - era * 146097);
  const unsigned yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const unsigned shifted = (5 * dayOfYear + 2) / 153;
  const unsigned day = dayOfYear - (153 * shifted + 2) / 5 + 1;
  const unsigned month = shifted < 10 ? shifted + 3 : shifted - 9;
  return {static_cast<int64_t>(yearOfEra) + era * 400 + (month <= 2), month, day};
}

bool IsLeap(int64_t year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

std::optional<unsigned> Digits(std::string_view text, size_t at, size_t count) {
  unsigned value = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (i >= text.size() || text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + static_cast<unsigned>(text[i] - '0');
  }
  return value;
}

// Monday 0 ... Sunday 6; 1970-01-01 was a Thursday.
int64_t Weekday(int64_t day) { return ((day % 7) + 7 + 3) % 7; }

}  // namespace

std::optional<int64_t> DayNumber(std::string_view date) {
  const auto year = Digits(date, 0, 4);
  const auto month = Digits(date, 5, 2);
  const auto day = Digits(date, 8, 2);
  if (!year || !month || !day || date[4] != '-' || date[7] != '-') return std::nullopt;
  static const unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (*month < 1 || *month > 12 || *day < 1) return std::nullopt;
  const unsigned last = kDays[*month - 1] + (*month == 2 && IsLeap(*year) ? 1 : 0);
  if (*day > last) return std::nullopt;
  return DaysFromCivil(*year, *month, *day);
}

std::string DayText(int64_t day) {
  const Civil civil = CivilFromDays(day);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(civil.year), civil.month,
                civil.day);
  return text;
}

std::string IsoWeek::Name() const {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-W%02d", year, week);
  return text;
}

IsoWeek WeekOf(int64_t day) {
  IsoWeek week;
  week.monday = day - Weekday(day);
  const int64_t thursday = week.monday + 3;
  week.year = static_cast<int>(CivilFromDays(thursday).year);
  week.week = static_cast<int>((thursday - DaysFromCivil(week.year, 1, 1)) / 7 + 1);
  return week;
}

}  // namespace triage

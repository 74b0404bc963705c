// The approximate distance in days the event filters and the crash-dump
// listings share: months count 30 days and years 365, so the distance only
// roughly follows the calendar (as support has always read these windows).
#pragma once

namespace common {

// |Δyear × 365 + Δmonth × 30 + Δday|.
inline long long ApproximateDayDistance(int year, int month, int day, int otherYear,
                                        int otherMonth, int otherDay) {
  const long long d = (static_cast<long long>(otherYear) - year) * 365 +
                      (static_cast<long long>(otherMonth) - month) * 30 +
                      (static_cast<long long>(otherDay) - day);
  return d < 0 ? -d : d;
}

}  // namespace common

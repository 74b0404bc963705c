#include "platform/fake/fake_time_zone.h"

#include "platform/civil_time.h"
#include "platform/fake/fake_reset.h"
#include "platform/fake/fault_point.h"

namespace fake {
namespace {
const ResetRegistration kReset([] { TimeZone() = FakeTimeZone(); });

bool IsValid(const platform::LocalTime& t) {
  if (t.year < 1601 || t.year > 30827 || t.month < 1 || t.month > 12 || t.day < 1) return false;
  const platform::LocalTime normal = platform::CivilFromSeconds(platform::SecondsFromCivil(t));
  return normal.day == t.day && t.hour >= 0 && t.hour < 24 && t.minute >= 0 && t.minute < 60 &&
         t.second >= 0 && t.second < 60;
}
}  // namespace

using Converted = platform::Result<platform::LocalTime>;

Converted FakeTimeZone::LocalFromUtc(const platform::LocalTime& utc) {
  if (CallFails("time.LocalFromUtc")) return Converted::Fail(platform::kErrorInvalidParameter);
  if (!IsValid(utc)) return Converted::Fail(platform::kErrorInvalidParameter);
  return Converted::Ok(
      platform::CivilFromSeconds(platform::SecondsFromCivil(utc) + biasMinutes * 60));
}

Converted FakeTimeZone::LocalFromFileTime(uint64_t fileTime) {
  if (CallFails("time.LocalFromFileTime")) {
    return Converted::Fail(platform::kErrorInvalidParameter);
  }
  const int64_t seconds = static_cast<int64_t>(fileTime / platform::kFileTicksPerSecond) -
                          static_cast<int64_t>(platform::kFileTimeOf1970 / platform::kFileTicksPerSecond);
  return Converted::Ok(platform::CivilFromSeconds(seconds + biasMinutes * 60));
}

FakeTimeZone& TimeZone() {
  static FakeTimeZone zone;
  return zone;
}

}  // namespace fake

platform::TimeZone& platform::GetTimeZone() { return fake::TimeZone(); }

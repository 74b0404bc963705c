#include "platform/fake/fake_clock.h"

#include "platform/fake/fake_reset.h"

namespace fake {
namespace {
const ResetRegistration kReset([] { Clock() = FakeClock(); });
}  // namespace

FakeClock& Clock() {
  static FakeClock clock;
  return clock;
}

}  // namespace fake

platform::Clock& platform::GetClock() { return fake::Clock(); }

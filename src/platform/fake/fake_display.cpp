#include "platform/fake/fake_display.h"

#include "platform/fake/fake_reset.h"

namespace fake {
namespace {
const ResetRegistration kReset([] { Display() = FakeDisplay(); });
}  // namespace

FakeDisplay& Display() {
  static FakeDisplay display;
  return display;
}

}  // namespace fake

platform::Display& platform::GetDisplay() { return fake::Display(); }

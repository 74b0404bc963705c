#include "platform/fake/fake_launcher.h"

#include "platform/fake/fake_reset.h"

namespace fake {
namespace {
const ResetRegistration kReset([] { Launcher() = FakeLauncher(); });
}  // namespace

FakeLauncher& Launcher() {
  static FakeLauncher launcher;
  return launcher;
}

}  // namespace fake

platform::Launcher& platform::GetLauncher() { return fake::Launcher(); }

#include "platform/fake/fake_process.h"

#include "platform/fake/fake_reset.h"

namespace fake {
namespace {
const ResetRegistration kReset([] { Process() = FakeProcess(); });
}  // namespace

FakeProcess& Process() {
  static FakeProcess process;
  return process;
}

}  // namespace fake

platform::Process& platform::GetProcess() { return fake::Process(); }

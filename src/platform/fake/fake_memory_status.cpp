#include "platform/fake/fake_memory_status.h"

#include "platform/fake/fake_reset.h"

namespace fake {
namespace {
const ResetRegistration kReset([] { Memory() = FakeMemory(); });
}  // namespace

FakeMemory& Memory() {
  static FakeMemory memory;
  return memory;
}

}  // namespace fake

platform::Memory& platform::GetMemory() { return fake::Memory(); }

#include "platform/fake/fake_processors.h"

#include "platform/fake/fake_reset.h"

namespace fake {
namespace {
const ResetRegistration kReset([] { Processors() = FakeProcessors(); });
}  // namespace

FakeProcessors& Processors() {
  static FakeProcessors processors;
  return processors;
}

}  // namespace fake

platform::Processors& platform::GetProcessors() { return fake::Processors(); }

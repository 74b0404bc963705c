// The memory a test gives its machine.
#pragma once

#include "platform/fake/fault_point.h"
#include "platform/memory_status.h"
#include "platform/win32_errors.h"

namespace fake {

class FakeMemory : public platform::Memory {
 public:
  platform::Result<platform::MemoryStatus> QueryStatus() override {
    using Queried = platform::Result<platform::MemoryStatus>;
    if (CallFails("memory_status.QueryStatus")) {
      return Queried::Fail(platform::kErrorInvalidParameter);
    }
    if (queryFails) return Queried::Fail(platform::kErrorInvalidParameter);
    return Queried::Ok(status);
  }

  platform::MemoryStatus status;
  bool queryFails = false;
};

FakeMemory& Memory();

}  // namespace fake

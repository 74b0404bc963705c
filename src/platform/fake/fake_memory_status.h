// The memory a test gives its machine.
#pragma once

#include "platform/fake/fault_point.h"
#include "platform/memory_status.h"

namespace fake {

class FakeMemory : public platform::Memory {
 public:
  platform::MemoryStatus QueryStatus() override {
    if (CallFails("memory_status.QueryStatus")) return platform::MemoryStatus();
    return queryFails ? platform::MemoryStatus() : status;
  }

  platform::MemoryStatus status;
  bool queryFails = false;
};

FakeMemory& Memory();

}  // namespace fake

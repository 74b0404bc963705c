// The memory a test gives its machine.
#pragma once

#include "platform/memory_status.h"

namespace fake {

class FakeMemory : public platform::Memory {
 public:
  platform::MemoryStatus QueryStatus() override {
    return queryFails ? platform::MemoryStatus() : status;
  }

  platform::MemoryStatus status;
  bool queryFails = false;
};

FakeMemory& Memory();

}  // namespace fake

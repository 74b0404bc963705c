// Memory totals: GlobalMemoryStatusEx.
#pragma once

#include <cstdint>

#include "platform/result.h"

namespace platform {

// The byte counts of MEMORYSTATUSEX that the report shows.
struct MemoryStatus {
  uint64_t totalPhysical = 0;
  uint64_t availablePhysical = 0;
  uint64_t totalPageFile = 0;
  uint64_t availablePageFile = 0;
};

class Memory {
 public:
  virtual ~Memory() = default;
  // GlobalMemoryStatusEx.
  virtual Result<MemoryStatus> QueryStatus() = 0;
};

Memory& GetMemory();

}  // namespace platform

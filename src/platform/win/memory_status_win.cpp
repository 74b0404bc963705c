#include <windows.h>

#include "platform/memory_status.h"

namespace platform {
namespace {

static_assert(sizeof(MEMORYSTATUSEX) == 64, "the structure length the query expects");

class WinMemory : public Memory {
 public:
  MemoryStatus QueryStatus() override {
    MEMORYSTATUSEX status = {};
    status.dwLength = sizeof status;
    // On failure the structure stays zeroed, which is what the caller wants.
    ::GlobalMemoryStatusEx(&status);
    MemoryStatus result;
    result.totalPhysical = status.ullTotalPhys;
    result.availablePhysical = status.ullAvailPhys;
    result.totalPageFile = status.ullTotalPageFile;
    result.availablePageFile = status.ullAvailPageFile;
    return result;
  }
};

}  // namespace

Memory& GetMemory() {
  static WinMemory memory;
  return memory;
}

}  // namespace platform

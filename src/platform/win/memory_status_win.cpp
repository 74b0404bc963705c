#include <windows.h>

#include "platform/memory_status.h"
#include "platform/win/last_error.h"

namespace platform {
namespace {

static_assert(sizeof(MEMORYSTATUSEX) == 64, "the structure length the query expects");

class WinMemory : public Memory {
 public:
  Result<MemoryStatus> QueryStatus() override {
    MEMORYSTATUSEX status = {};
    status.dwLength = sizeof status;
    if (!::GlobalMemoryStatusEx(&status)) return Result<MemoryStatus>::Fail(win::LastError());
    MemoryStatus result;
    result.totalPhysical = status.ullTotalPhys;
    result.availablePhysical = status.ullAvailPhys;
    result.totalPageFile = status.ullTotalPageFile;
    result.availablePageFile = status.ullAvailPageFile;
    return Result<MemoryStatus>::Ok(result);
  }
};

}  // namespace

Memory& GetMemory() {
  static WinMemory memory;
  return memory;
}

}  // namespace platform

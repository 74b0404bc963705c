// psapi.dll itself, present on every Windows this program supports.
#define PSAPI_VERSION 1
#include <windows.h>
#include <psapi.h>

#include "platform/process_status.h"
#include "platform/win/last_error.h"
#include "platform/win/scoped_handle.h"

namespace platform {
namespace {

class WinOpenedProcess : public OpenedProcess {
 public:
  explicit WinOpenedProcess(win::ScopedHandle process) : process_(std::move(process)) {}

  Result<ProcessMemory> Memory() override {
    PROCESS_MEMORY_COUNTERS counters;
    if (!::GetProcessMemoryInfo(process_.Get(), &counters, sizeof(counters))) {
      return Result<ProcessMemory>::Fail(win::LastError());
    }
    return Result<ProcessMemory>::Ok({static_cast<uint32_t>(counters.WorkingSetSize),
                                      static_cast<uint32_t>(counters.PeakWorkingSetSize)});
  }

  Result<uint32_t> HandleCount() override {
    DWORD count = 0;
    if (!::GetProcessHandleCount(process_.Get(), &count)) {
      return Result<uint32_t>::Fail(win::LastError());
    }
    return Result<uint32_t>::Ok(count);
  }

  Result<uint32_t> GuiObjects(uint32_t kind) override {
    // 0 is a count as well: only a code set by the call makes it a failure.
    ::SetLastError(ERROR_SUCCESS);
    const DWORD count = ::GetGuiResources(process_.Get(), kind);
    if (count == 0 && ::GetLastError() != ERROR_SUCCESS) {
      return Result<uint32_t>::Fail(win::LastError());
    }
    return Result<uint32_t>::Ok(count);
  }

  Result<std::string> FirstModuleFileName() override {
    HMODULE modules[1024];
    DWORD needed = 0;
    if (!::EnumProcessModules(process_.Get(), modules, sizeof(modules), &needed)) {
      return Result<std::string>::Fail(win::LastError());
    }
    if (needed < sizeof(HMODULE)) return Result<std::string>::Fail(ERROR_MOD_NOT_FOUND);
    char name[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameExA(process_.Get(), modules[0], name, MAX_PATH);
    if (length == 0) return Result<std::string>::Fail(win::LastError());
    return Result<std::string>::Ok(std::string(name, length < MAX_PATH ? length : MAX_PATH - 1));
  }

 private:
  win::ScopedHandle process_;
};

class WinProcessStatus : public ProcessStatus {
 public:
  Result<std::unique_ptr<OpenedProcess>> Open(uint32_t processId) override {
    using Opened = Result<std::unique_ptr<OpenedProcess>>;
    win::ScopedHandle process(
        ::OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId));
    if (!process.IsValid()) return Opened::Fail(win::LastError());
    return Opened::Ok(std::make_unique<WinOpenedProcess>(std::move(process)));
  }

  Result<std::vector<uint32_t>> ProcessIds(size_t capacity) override {
    std::vector<DWORD> ids(capacity ? capacity : 1);
    DWORD returned = 0;
    if (!::EnumProcesses(ids.data(), static_cast<DWORD>(ids.size() * sizeof(DWORD)), &returned)) {
      return Result<std::vector<uint32_t>>::Fail(win::LastError());
    }
    ids.resize(returned / sizeof(DWORD) < capacity ? returned / sizeof(DWORD) : capacity);
    return Result<std::vector<uint32_t>>::Ok(std::vector<uint32_t>(ids.begin(), ids.end()));
  }
};

}  // namespace

ProcessStatus& GetProcessStatus() {
  static WinProcessStatus status;
  return status;
}

}  // namespace platform

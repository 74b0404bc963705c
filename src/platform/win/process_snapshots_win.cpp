#include <windows.h>
#include <tlhelp32.h>

#include "platform/process_snapshots.h"
#include "platform/win/last_error.h"
#include "platform/win/scoped_handle.h"

namespace platform {
namespace {

class WinProcessSnapshots : public ProcessSnapshots {
 public:
  Result<std::vector<ProcessEntry>> Processes() override {
    using Entries = Result<std::vector<ProcessEntry>>;
    win::ScopedHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot.IsValid()) return Entries::Fail(win::LastError());
    std::vector<ProcessEntry> entries;
    PROCESSENTRY32 entry;
    entry.dwSize = sizeof(entry);
    for (BOOL more = ::Process32First(snapshot.Get(), &entry); more;
         more = ::Process32Next(snapshot.Get(), &entry)) {
      entries.push_back({entry.th32ProcessID, entry.cntThreads, entry.szExeFile});
      entry.dwSize = sizeof(entry);
    }
    return Entries::Ok(std::move(entries));
  }

  Result<std::string> FirstModulePath(uint32_t processId) override {
    win::ScopedHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, processId));
    if (!snapshot.IsValid()) return Result<std::string>::Fail(win::LastError());
    MODULEENTRY32 module;
    module.dwSize = sizeof(module);
    if (!::Module32First(snapshot.Get(), &module)) {
      return Result<std::string>::Fail(win::LastError());
    }
    return Result<std::string>::Ok(module.szExePath);
  }
};

}  // namespace

ProcessSnapshots& GetProcessSnapshots() {
  static WinProcessSnapshots snapshots;
  return snapshots;
}

}  // namespace platform

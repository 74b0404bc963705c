#include <windows.h>

#include <memory>
#include <utility>

#include "platform/mutex.h"
#include "platform/win/last_error.h"
#include "platform/win/scoped_handle.h"

namespace platform {
namespace {

class WinMutexHandle : public MutexHandle {
 public:
  explicit WinMutexHandle(HANDLE handle) : handle_(handle) {}
  void Release() override { ::ReleaseMutex(handle_.Get()); }

 private:
  win::ScopedHandle handle_;
};

class WinMutexes : public Mutexes {
 public:
  Result<CreatedMutex> Create(const std::string& name) override {
    HANDLE handle = ::CreateMutexA(nullptr, FALSE, name.c_str());
    if (!handle) return Result<CreatedMutex>::Fail(win::LastError());
    CreatedMutex created;
    created.alreadyExisted = ::GetLastError() == ERROR_ALREADY_EXISTS;
    created.handle = std::make_unique<WinMutexHandle>(handle);
    return Result<CreatedMutex>::Ok(std::move(created));
  }
};

}  // namespace

Mutexes& GetMutexes() {
  static WinMutexes mutexes;
  return mutexes;
}

}  // namespace platform

#include <windows.h>

#include "platform/mutex.h"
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
  CreatedMutex Create(const std::string& name) override {
    CreatedMutex created;
    HANDLE handle = ::CreateMutexA(nullptr, FALSE, name.c_str());
    created.lastError = ::GetLastError();
    if (handle) created.handle = std::make_unique<WinMutexHandle>(handle);
    return created;
  }
};

}  // namespace

Mutexes& GetMutexes() {
  static WinMutexes mutexes;
  return mutexes;
}

}  // namespace platform

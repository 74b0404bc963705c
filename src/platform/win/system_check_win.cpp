#include <windows.h>

#include "platform/system_check.h"
#include "platform/win/scoped_handle.h"

namespace platform {
namespace {

using CheckFunction = int32_t (*)();

class WinSystemCheckLibrary : public SystemCheckLibrary {
 public:
  explicit WinSystemCheckLibrary(win::ScopedLibrary library) : library_(std::move(library)) {}

  std::optional<int32_t> Call(const std::string& entry) override {
    const FARPROC address = ::GetProcAddress(library_.Get(), entry.c_str());
    if (!address) return std::nullopt;
    // Through the generic function type, which every function pointer may
    // be converted to and from.
    const auto check = reinterpret_cast<CheckFunction>(reinterpret_cast<void (*)()>(address));
    return check();
  }

 private:
  win::ScopedLibrary library_;
};

class WinSystemCheck : public SystemCheck {
 public:
  std::unique_ptr<SystemCheckLibrary> Load(const std::string& fileName) override {
    win::ScopedLibrary library(::LoadLibraryA(fileName.c_str()));
    if (!library.IsValid()) return nullptr;
    return std::make_unique<WinSystemCheckLibrary>(std::move(library));
  }
};

}  // namespace

SystemCheck& GetSystemCheck() {
  static WinSystemCheck check;
  return check;
}

}  // namespace platform

#include <windows.h>

#include "platform/modules.h"
#include "platform/win/scoped_handle.h"

namespace platform {
namespace {

// A truncated path is not the module's path.
std::string ModuleFileName(HMODULE module) {
  char path[MAX_PATH] = {};
  const DWORD length = ::GetModuleFileNameA(module, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return std::string();
  return std::string(path, length);
}

class WinLoadedLibrary : public LoadedLibrary {
 public:
  explicit WinLoadedLibrary(win::ScopedLibrary library) : library_(std::move(library)) {}
  std::string Path() const override { return ModuleFileName(library_.Get()); }

 private:
  win::ScopedLibrary library_;
};

class WinModules : public Modules {
 public:
  std::unique_ptr<LoadedLibrary> Load(const std::string& name) override {
    win::ScopedLibrary library(::LoadLibraryA(name.c_str()));
    if (!library.IsValid()) return nullptr;
    return std::make_unique<WinLoadedLibrary>(std::move(library));
  }

  std::string LoadedModulePath(const std::string& name) override {
    HMODULE module = ::GetModuleHandleA(name.c_str());
    if (!module) return std::string();
    return ModuleFileName(module);
  }

  std::string SystemDirectory() override {
    char path[MAX_PATH] = {};
    const UINT length = ::GetSystemDirectoryA(path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return std::string();
    return std::string(path, length);
  }
};

}  // namespace

Modules& GetModules() {
  static WinModules modules;
  return modules;
}

}  // namespace platform

#include <windows.h>

#include "platform/modules.h"
#include "platform/win/module_file_name.h"

namespace platform {
namespace {

class WinModules : public Modules {
 public:
  std::string LoadedModulePath(const std::string& name) override {
    HMODULE module = ::GetModuleHandleA(name.c_str());
    if (!module) return std::string();
    return win::ModuleFileName(module);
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

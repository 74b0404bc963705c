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
};

}  // namespace

Modules& GetModules() {
  static WinModules modules;
  return modules;
}

}  // namespace platform

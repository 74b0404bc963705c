#include <windows.h>

#include "platform/modules.h"
#include "platform/win/last_error.h"
#include "platform/win/module_file_name.h"

namespace platform {
namespace {

class WinModules : public Modules {
 public:
  Result<std::string> LoadedModulePath(const std::string& name) override {
    HMODULE module = ::GetModuleHandleA(name.c_str());
    if (!module) return Result<std::string>::Fail(win::LastError());
    return win::ModuleFileName(module);
  }
};

}  // namespace

Modules& GetModules() {
  static WinModules modules;
  return modules;
}

}  // namespace platform

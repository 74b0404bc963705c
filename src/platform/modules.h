// The modules of this process: GetModuleHandleA, GetModuleFileNameA.
// Loading, and the system folder, go through platform/libraries.h.
#pragma once

#include <string>

namespace platform {

class Modules {
 public:
  virtual ~Modules() = default;
  // GetModuleHandleA(name), then GetModuleFileNameA into 260 characters: the
  // path of a module that is in the process already; empty when it is not or
  // its path does not fit.
  virtual std::string LoadedModulePath(const std::string& name) = 0;
};

Modules& GetModules();

}  // namespace platform

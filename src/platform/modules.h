// The modules of this process: GetModuleHandleA, GetModuleFileNameA.
// Loading, and the system folder, go through platform/libraries.h.
#pragma once

#include <string>

#include "platform/result.h"

namespace platform {

class Modules {
 public:
  virtual ~Modules() = default;
  // GetModuleHandleA(name), then GetModuleFileNameA into 260 characters: the
  // path of a module that is in the process already; fails when it is not
  // (kErrorModNotFound) or its path does not fit (kErrorInsufficientBuffer).
  virtual Result<std::string> LoadedModulePath(const std::string& name) = 0;
};

Modules& GetModules();

}  // namespace platform

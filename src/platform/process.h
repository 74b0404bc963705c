// The running program: its argument vector and its own path.
#pragma once

#include <string>
#include <vector>

#include "platform/result.h"

namespace platform {

class Process {
 public:
  virtual ~Process() = default;
  // The argument vector; word 0 is the program's path as it was started.
  virtual std::vector<std::string> CommandLineWords() = 0;
  // GetModuleFileNameA of the program itself, however long.
  virtual Result<std::string> ModulePath() = 0;
};

Process& GetProcess();

}  // namespace platform

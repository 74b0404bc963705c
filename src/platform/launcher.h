// Starting another program and leaving it to run on its own.
#pragma once

#include <string>

namespace platform {

class Launcher {
 public:
  virtual ~Launcher() = default;
  // ShellExecuteA with no owner window, the default verb, no working
  // directory and SW_SHOWNORMAL. Does not wait; the outcome is not reported.
  virtual void Start(const std::string& file, const std::string& parameters) = 0;
};

Launcher& GetLauncher();

}  // namespace platform

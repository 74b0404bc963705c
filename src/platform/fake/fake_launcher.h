// Records the programs started, in order.
#pragma once

#include <string>
#include <vector>

#include "platform/launcher.h"

namespace fake {

struct StartedProgram {
  std::string file;
  std::string parameters;
};

class FakeLauncher : public platform::Launcher {
 public:
  void Start(const std::string& file, const std::string& parameters) override {
    started.push_back({file, parameters});
  }

  std::vector<StartedProgram> started;
};

FakeLauncher& Launcher();

}  // namespace fake

// The modules in a test machine's process: those the test puts there before
// anyone asks, and the libraries the program has loaded (fake_libraries.h)
// and not yet freed. A module is found by its full path or by its file name,
// without regard to case.
#pragma once

#include <string>
#include <vector>

#include "platform/modules.h"

namespace fake {

class FakeModules : public platform::Modules {
 public:
  // A module loaded before anyone asks.
  void AddInProcess(const std::string& path);

  platform::Result<std::string> LoadedModulePath(const std::string& name) override;

 private:
  std::vector<std::string> inProcess_;
};

FakeModules& Modules();

}  // namespace fake

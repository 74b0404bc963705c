// The program's command line and path as the test sets them.
#pragma once

#include <string>
#include <vector>

#include "platform/fake/fault_point.h"
#include "platform/process.h"
#include "platform/win32_errors.h"

namespace fake {

class FakeProcess : public platform::Process {
 public:
  std::vector<std::string> CommandLineWords() override { return words; }
  platform::Result<std::string> ModulePath() override {
    if (CallFails("process.ModulePath")) {
      return platform::Result<std::string>::Fail(platform::kErrorNotEnoughMemory);
    }
    return platform::Result<std::string>::Ok(modulePath);
  }

  std::vector<std::string> words = {"C:\\Program Files\\KORAVEL\\diagsnap.exe"};
  std::string modulePath = "C:\\Program Files\\KORAVEL\\diagsnap.exe";
};

FakeProcess& Process();

}  // namespace fake

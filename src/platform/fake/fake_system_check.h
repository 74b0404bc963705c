// The 4D system-check library as the test describes it.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/system_check.h"

namespace fake {

class FakeSystemCheck : public platform::SystemCheck {
 public:
  std::unique_ptr<platform::SystemCheckLibrary> Load(const std::string& fileName) override;

  // Libraries that can be loaded, by file name: each export with its result.
  std::map<std::string, std::map<std::string, int32_t>> libraries;
  int loadedLibraries = 0;  // loaded and not yet unloaded
  int calls = 0;
};

FakeSystemCheck& SystemCheck();

}  // namespace fake

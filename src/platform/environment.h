// Environment variables in paths: ExpandEnvironmentStringsA.
#pragma once

#include <string>

#include "platform/result.h"

namespace platform {

class Environment {
 public:
  virtual ~Environment() = default;
  // `text` with each %NAME% of a defined variable replaced by its value;
  // undefined ones stay as written.
  virtual Result<std::string> ExpandStrings(const std::string& text) = 0;
};

Environment& GetEnvironment();

}  // namespace platform

// Environment variables: ExpandEnvironmentStringsA.
#pragma once

#include <string>

#include "platform/result.h"

namespace platform {

class Environment {
 public:
  virtual ~Environment() = default;
  // `text` with every %NAME% of a defined variable replaced by its value, at
  // its full length.
  virtual Result<std::string> Expand(const std::string& text) = 0;
};

Environment& GetEnvironment();

}  // namespace platform

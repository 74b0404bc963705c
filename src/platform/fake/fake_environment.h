// Environment variables a test sets (names compare without regard to case).
#pragma once

#include <map>
#include <string>

#include "platform/environment.h"

namespace fake {

class FakeEnvironment : public platform::Environment {
 public:
  platform::Result<std::string> ExpandStrings(const std::string& text) override;

  std::map<std::string, std::string> variables = {{"systemroot", "C:\\Windows"}};  // lower-case names
  bool fails = false;
};

FakeEnvironment& Environment();

}  // namespace fake

// Environment variables a test sets (names compare without regard to case).
#pragma once

#include <map>
#include <string>

#include "platform/environment.h"

namespace fake {

class FakeEnvironment : public platform::Environment {
 public:
  platform::Result<std::string> ExpandStrings(const std::string& text) override;
  // Expands through the variables, with names and values in UTF-8.
  platform::Result<std::u16string> ExpandForUser(const std::u16string& text) override;

  std::map<std::string, std::string> variables = {{"systemroot", "C:\\Windows"}};  // lower-case names
  bool fails = false;  // both expansions fail

 private:
  // `text` expanded, without the narrow call's bound.
  platform::Result<std::string> Expand(const std::string& text) const;
};

FakeEnvironment& Environment();

}  // namespace fake

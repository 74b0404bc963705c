// Environment variables the test sets.
#pragma once

#include <map>
#include <string>

#include "platform/environment.h"

namespace fake {

class FakeEnvironment : public platform::Environment {
 public:
  platform::Result<std::string> Expand(const std::string& text) override;

  std::map<std::string, std::string> variables;  // by lower-cased name
  bool fails = false;
};

FakeEnvironment& Environment();

}  // namespace fake

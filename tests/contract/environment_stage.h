// What the environment contract tests stage, on the fake machine or on
// Windows: variables of the process, removed again when the stage ends.
#pragma once

#include <memory>
#include <string>

namespace contract {

class EnvironmentStage {
 public:
  virtual ~EnvironmentStage() = default;
  virtual void SetVariable(const std::string& name, const std::string& value) = 0;
};

std::unique_ptr<EnvironmentStage> StageEnvironment();

}  // namespace contract

// The triage program run as a function, with what it prints.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "triage/cli/run_triage.h"

namespace triage_test {

struct CommandRun {
  int exitCode;
  std::string out;
  std::string err;
};

inline CommandRun RunCommand(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  const int exitCode = triage::RunTriage(args, out, err);
  return {exitCode, out.str(), err.str()};
}

}  // namespace triage_test

// The triage program as a function: arguments in, text out, exit code back.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace triage {

constexpr int kExitOk = 0;
constexpr int kExitCritical = 1;  // a critical finding; with --diff: the reports differ
constexpr int kExitBadInput = 2;  // a file that could not be triaged, a bad command line

struct RunOptions {
  bool colour = false;  // the output is a terminal that wants colour
};

int RunTriage(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
              const RunOptions& options = RunOptions());

}  // namespace triage

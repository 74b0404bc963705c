// The triage program as a function: arguments in, text out, exit code back.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "triage/output/exit_codes.h"

namespace triage {

struct RunOptions {
  bool colour = false;  // the output is a terminal that wants colour
};

int RunTriage(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
              const RunOptions& options = RunOptions());

}  // namespace triage

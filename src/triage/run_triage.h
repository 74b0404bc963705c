// The triage program as a function: arguments in, text out, exit code back.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace triage {

constexpr int kExitOk = 0;
constexpr int kExitBadInput = 2;  // a file that is not a report, a bad command line

int RunTriage(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace triage

// The triage program's help, made from its option table.
#pragma once

#include <string>

namespace triage {

// The usage of each mode, then every option with what it does, then the
// reports' arguments and the exit status.
std::string HelpText();

}  // namespace triage

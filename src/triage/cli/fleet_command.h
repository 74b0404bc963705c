// The commands for many reports: redacted copies, the fleet summary and the
// store, in one run when several are asked for.
#pragma once

#include <ostream>

#include "triage/cli/command_line.h"
#include "triage/cli/report_inputs.h"

namespace triage {

// The worst exit code of the commands asked for.
int RunFleetCommands(const CommandLine& command, const ReportInputs& inputs, std::ostream& out,
                     std::ostream& err);

}  // namespace triage

// The commands for many reports: redacted copies, the fleet summary, the
// store and its history, the page. Folders on the command line are read
// for their reports whatever the command.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace triage {

// The exit code when `args` ask for one of these commands or name a
// folder; nothing when they are left to the plain triage.
std::optional<int> RunFleetCommand(const std::vector<std::string>& args, std::ostream& out,
                                   std::ostream& err);

extern const char kFleetUsage[];

}  // namespace triage

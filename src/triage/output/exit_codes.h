// The triage program's exit codes, the same for every command.
#pragma once

namespace triage {

constexpr int kExitOk = 0;
constexpr int kExitCritical = 1;  // a critical finding; with --diff: the reports differ
constexpr int kExitBadInput = 2;  // a file that could not be triaged, a bad command line

}  // namespace triage

// diagsnap-triage [--json] [--codepage CP] REPORT...
// diagsnap-triage [--json] [--codepage CP] --diff OLD NEW
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace triage {

struct TriageCommand {
  bool json = false;
  bool diff = false;
  int codePage = 1252;
  std::vector<std::string> reports;  // two for a diff
};

// Nothing, with `error` set, for a command line that asks for nothing sound.
std::optional<TriageCommand> ParseTriageCommand(const std::vector<std::string>& args,
                                                std::string& error);

extern const char kTriageUsage[];

}  // namespace triage

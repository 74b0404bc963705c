// diagsnap-triage [--json [--no-sections]] [--codepage CP] REPORT...
// diagsnap-triage [--json] [--codepage CP] --diff OLD NEW
// "-" names the standard input.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace triage {

struct TriageCommand {
  bool json = false;
  bool noSections = false;
  bool diff = false;
  bool help = false;
  bool version = false;
  int codePage = 1252;
  bool codePageGiven = false;
  std::vector<std::string> reports;  // two for a diff
};

// Nothing, with `error` set, for a command line that asks for nothing sound.
std::optional<TriageCommand> ParseTriageCommand(const std::vector<std::string>& args,
                                                std::string& error);

extern const char kTriageUsage[];
extern const char kTriageHelp[];

}  // namespace triage

#include "triage/command_line.h"

#include "triage/code_page.h"

namespace triage {

const char kTriageUsage[] =
    "usage: diagsnap-triage [--json] [--codepage CP] REPORT...\n"
    "       diagsnap-triage [--json] [--codepage CP] --diff OLD NEW\n";

std::optional<TriageCommand> ParseTriageCommand(const std::vector<std::string>& args,
                                                std::string& error) {
  TriageCommand command;
  command.codePage = kDefaultCodePage;
  bool optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
      command.reports.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--json") {
      command.json = true;
    } else if (arg == "--diff") {
      command.diff = true;
    } else if (arg == "--codepage") {
      if (i + 1 >= args.size()) {
        error = "--codepage needs a code page";
        return std::nullopt;
      }
      const auto codePage = ParseCodePageName(args[++i]);
      if (!codePage) {
        error = "unknown code page: " + args[i];
        return std::nullopt;
      }
      command.codePage = *codePage;
    } else {
      error = "unknown option: " + arg;
      return std::nullopt;
    }
  }
  if (command.diff && command.reports.size() != 2) {
    error = "--diff compares two reports: OLD NEW";
    return std::nullopt;
  }
  if (command.reports.empty()) {
    error = "no report given";
    return std::nullopt;
  }
  return command;
}

}  // namespace triage

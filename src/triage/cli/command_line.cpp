#include "triage/cli/command_line.h"

#include "triage/input/code_page.h"

namespace triage {

const char kTriageUsage[] =
    "usage: diagsnap-triage [--json [--no-sections]] [--codepage CP] REPORT...\n"
    "       diagsnap-triage [--json] [--codepage CP] --diff OLD NEW\n";

const char kTriageHelp[] =
    "Reads diagsnap reports and points at what matters: one line per finding,\n"
    "FILE:LINE: SEVERITY: CODE: message, with the report lines it quotes.\n"
    "\n"
    "  --json          JSON Lines: one object per report (or per comparison)\n"
    "  --no-sections   with --json: the findings only, not the report's sections\n"
    "  --codepage CP   the reports' code page: 1250 to 1258 or utf-8 (default\n"
    "                  1252; a report saved as UTF-8 with a byte-order mark or as\n"
    "                  UTF-16 is read as such)\n"
    "  --diff OLD NEW  what changed between two reports of one PC\n"
    "  --help, --version\n"
    "  -               the standard input\n"
    "\n"
    "Exit status: 2 if a file could not be triaged, else 1 if a finding is\n"
    "critical (with --diff: if the reports differ), else 0. Colour only on a\n"
    "terminal, never when NO_COLOR is set.\n";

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
    } else if (arg == "--no-sections") {
      command.noSections = true;
    } else if (arg == "--diff") {
      command.diff = true;
    } else if (arg == "--help" || arg == "-h") {
      command.help = true;
    } else if (arg == "--version") {
      command.version = true;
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
      command.codePageGiven = true;
    } else {
      error = "unknown option: " + arg;
      return std::nullopt;
    }
  }
  if (command.help || command.version) return command;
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

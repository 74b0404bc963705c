#include "triage/cli/command_line.h"

#include <CLI/CLI.hpp>

#include "triage/cli/option_table.h"
#include "triage/input/code_page.h"

namespace triage {
namespace {

// CLI11 names an option by its names joined: "-h,--help".
std::string Names(const OptionRow& row) {
  return row.alias ? std::string(row.alias) + "," + row.name : std::string(row.name);
}

struct Given {
  const OptionRow* row;
  const CLI::Option* option;
};

const OptionRow* Named(const char* name) {
  for (const OptionRow& row : kOptions)
    if (std::string(row.name) == name) return &row;
  return nullptr;
}

bool IsGiven(const std::vector<Given>& given, const char* name) {
  for (const Given& option : given)
    if (std::string(option.row->name) == name) return true;
  return false;
}

// Fills `command` from `args` and says which options it gave, in the
// table's order; the unknown options are returned in `unknown`.
std::vector<Given> Parse(const std::vector<std::string>& args, CommandLine& command,
                         std::vector<std::string>& unknown) {
  CLI::App app;
  app.set_help_flag();  // the table has its own
  // Unknown options are left over rather than thrown: the error names them.
  app.allow_extras();
  std::vector<Given> options;
  for (const OptionRow& row : kOptions) {
    CLI::Option* option = nullptr;
    if (const auto flag = std::get_if<bool CommandLine::*>(&row.target)) {
      option = app.add_flag(Names(row), command.**flag);
    } else {
      std::string& value = command.*std::get<std::string CommandLine::*>(row.target);
      // A missing value is said as the option's own error, below.
      option = app.add_option(Names(row), value)->expected(0, 1);
    }
    // Given twice, the last one counts.
    option->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    options.push_back({&row, option});
  }
  app.add_option("reports", command.reports);
  // CLI11 takes the arguments last first.
  app.parse(std::vector<std::string>(args.rbegin(), args.rend()));
  // "--" ends the options (after it, "--json" is a report); CLI11 leaves it over.
  for (const std::string& extra : app.remaining())
    if (extra != "--") unknown.push_back(extra);
  std::vector<Given> given;
  for (const Given& option : options)
    if (option.option->count() > 0) given.push_back(option);
  return given;
}

std::string Check(const std::vector<Given>& given, CommandLine& command) {
  for (const Given& option : given) {
    if (const auto value = std::get_if<std::string CommandLine::*>(&option.row->target))
      if ((command.**value).empty())
        return std::string(option.row->name) + " needs " + option.row->value;
    if (option.row->needs && !IsGiven(given, option.row->needs)) {
      const OptionRow* needed = Named(option.row->needs);
      return std::string(option.row->name) + " needs " + needed->name + " " + needed->value;
    }
    if (option.row->selects && *option.row->selects < command.mode)
      command.mode = *option.row->selects;
  }
  // Every option outside the plain triage chooses a mode or needs one that
  // does, so another mode than the plain triage has the option that chose it.
  const OptionRow* chooser = nullptr;
  for (const Given& option : given)
    if (!chooser && option.row->selects == command.mode) chooser = option.row;
  for (const Given& option : given)
    if (!(option.row->modes & ModeBit(command.mode)))
      return std::string(option.row->name) + " does not go with " + chooser->name;
  if (!command.codePageName.empty()) {
    const auto codePage = ParseCodePageName(command.codePageName);
    if (!codePage || !CodePage::Find(*codePage))
      return "unknown code page: " + command.codePageName;
    command.codePage = *codePage;
    command.codePageGiven = true;
  }
  if (!command.fromMail.empty()) {
    if (!command.reports.empty()) return "--from-mail reads the mailbox, not REPORTs";
    if (!command.redactDir.empty()) return "--redact copies report files, not mail";
  }
  if (!command.caseNumber.empty() && command.mode != Mode::kHistory &&
      !(command.summary && command.reports.empty() && command.fromMail.empty()))
    return "--case goes with --history or --summary of the stored reports";
  const ModeRow& mode = ModeRowOf(command.mode);
  if (!mode.standardInput)
    for (const std::string& report : command.reports)
      if (report == "-") return std::string(chooser->name) + " does not read the standard input";
  // A folder may give more reports than its one argument, never fewer than none.
  if ((command.reports.empty() && MinReports(command) > 0) ||
      command.reports.size() > mode.maxReports)
    return mode.countError;
  return "";
}

}  // namespace

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                            std::string& error) {
  CommandLine command;
  command.codePage = kDefaultCodePage;
  std::vector<Given> given;
  std::vector<std::string> unknown;
  try {
    given = Parse(args, command, unknown);
  } catch (const CLI::ParseError& failure) {
    error = failure.what();
    return std::nullopt;
  }
  if (command.help || command.version) return command;
  if (!unknown.empty()) {
    error = "unknown option: " + unknown.front();
    return std::nullopt;
  }
  error = Check(given, command);
  if (!error.empty()) return std::nullopt;
  return command;
}

size_t MinReports(const CommandLine& command) {
  if (!command.fromMail.empty()) return 0;
  if (command.mode == Mode::kFleet && !command.store.empty() &&
      (command.migrate || (command.summary && command.redactDir.empty())))
    return 0;
  return ModeRowOf(command.mode).minReports;
}

std::string CheckReportCount(const CommandLine& command, size_t reports) {
  const ModeRow& mode = ModeRowOf(command.mode);
  if (reports < MinReports(command) || reports > mode.maxReports) return mode.countError;
  return "";
}

}  // namespace triage

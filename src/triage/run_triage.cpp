#include "triage/run_triage.h"

#include "triage/command_line.h"
#include "triage/fleet_command.h"
#include "triage/output.h"
#include "triage/report_diff.h"
#include "triage/triage.h"

namespace triage {
namespace {

// Every text is UTF-8 by then; should one not be, it gets U+FFFD rather than
// ending the program.
std::string Dumped(const nlohmann::ordered_json& json) {
  return json.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

int Diff(const TriageCommand& command, const CodePage& codePage, std::ostream& out) {
  const std::string& before = command.reports[0];
  const std::string& after = command.reports[1];
  const TriageResult old = TriageFile(before, true);
  const TriageResult now = TriageFile(after, true);
  const std::vector<Change> changes = DiffReports(old.sections, now.sections);
  if (command.json)
    out << Dumped(DiffJson(before, after, changes, codePage)) << "\n";
  else
    out << DiffText(before, after, changes);
  return kExitOk;
}

int Findings(const TriageCommand& command, const CodePage& codePage, std::ostream& out,
             std::ostream& err) {
  int exitCode = kExitOk;
  nlohmann::ordered_json all = nlohmann::ordered_json::array();
  bool first = true;
  for (const std::string& report : command.reports) {
    try {
      const TriageResult result = TriageFile(report, command.json);
      if (command.json) {
        all.push_back(FindingsJson(report, result, codePage));
      } else {
        if (!first) out << "\n";
        out << FindingsText(report, result);
        first = false;
      }
    } catch (const TriageError& error) {
      err << "diagsnap-triage: " << error.what() << "\n";
      exitCode = kExitBadInput;
    }
  }
  if (command.json) {
    // One report gives one object, several an array of them.
    if (command.reports.size() > 1)
      out << Dumped(all) << "\n";
    else if (!all.empty())
      out << Dumped(all[0]) << "\n";
  }
  return exitCode;
}

}  // namespace

int RunTriage(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (const auto fleet = RunFleetCommand(args, out, err)) return *fleet;
  std::string error;
  const auto command = ParseTriageCommand(args, error);
  if (!command) {
    err << "diagsnap-triage: " << error << "\n" << kTriageUsage;
    return kExitBadInput;
  }
  const auto codePage = CodePage::Find(command->codePage);
  try {
    if (command->diff) return Diff(*command, *codePage, out);
    return Findings(*command, *codePage, out, err);
  } catch (const TriageError& failure) {
    err << "diagsnap-triage: " << failure.what() << "\n";
    return kExitBadInput;
  }
}

}  // namespace triage

#include "triage/cli/run_triage.h"

#include <new>

#include "config/program.h"
#include "triage/cli/command_line.h"
#include "triage/cli/fleet_command.h"
#include "triage/cli/help_text.h"
#include "triage/cli/option_table.h"
#include "triage/cli/report_commands.h"
#include "triage/cli/report_inputs.h"
#include "triage/fleet/fleet_errors.h"
#include "triage/fleet/html_page.h"
#include "triage/store/dashboard_command.h"
#include "triage/mail/mail_intake.h"
#include "triage/store/store_command.h"

namespace triage {
namespace {

int Dispatch(const CommandLine& command, const ReportInputs& inputs, const RunOptions& options,
             std::ostream& out, std::ostream& err) {
  const CodePage asked = *CodePage::Find(command.codePage);
  // Without a code page asked for, a report re-saved as UTF-8 is read as it.
  const CodePage reading = command.codePageGiven ? asked : asked.OrUtf8();
  if (!command.fromMail.empty()) {
    MailIntake intake;
    intake.mailbox = command.fromMail;
    intake.store = command.store;
    intake.migrate = command.migrate;
    intake.summary = command.summary;
    intake.json = command.json;
    intake.withSections = !command.noSections;
    intake.colour = options.colour;
    intake.casePattern = command.casePattern;
    // The store converts from the code page asked for, as it does for files.
    return TakeReportsFromMail(intake, command.store.empty() ? reading : asked, out, err);
  }
  switch (command.mode) {
    case Mode::kTriage:
      return TriageReports(inputs.reports, command.json, !command.noSections, reading,
                           options.colour, out, err);
    case Mode::kDiff:
      return CompareReports(inputs.reports[0], inputs.reports[1], command.json, reading, out,
                            err);
    case Mode::kFleet:
      return RunFleetCommands(command, inputs, out, err);
    case Mode::kHistory:
      return PrintHistory(command.store, command.history, command.caseNumber, out, err);
    case Mode::kDashboard:
      return WriteDashboard(command.store, command.dashboard, command.asOf, command.dashboardPcs,
                            out, err);
    case Mode::kPage:
      return WriteHtmlPage(inputs.reports[0], command.html, asked, err);
  }
  return kExitBadInput;
}

}  // namespace

int RunTriage(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
              const RunOptions& options) {
  std::string error;
  const auto command = ParseCommandLine(args, error);
  if (!command) {
    SayFleetError(error + "; see --help", err);
    return kExitBadInput;
  }
  if (command->help) {
    out << HelpText();
    return kExitOk;
  }
  if (command->version) {
    out << "diagsnap-triage " << config::kProgramVersion << "\n";
    return kExitOk;
  }
  // Folders and wildcards are expanded here, once, whatever the mode.
  const ReportInputs inputs = ExpandReportArguments(command->reports, command->redactDir);
  if (inputs.reports.empty() && !inputs.foldersWithoutReports.empty()) {
    for (const std::string& empty : inputs.foldersWithoutReports)
      SayFleetError(empty + ": no diagsnap report in the folder", err);
    return kExitBadInput;
  }
  error = CheckReportCount(*command, inputs.reports.size());
  // A folder that happens to hold one report is not that report.
  if (error.empty() && inputs.folderArguments > 0 && !ModeRowOf(command->mode).folders)
    error = ModeRowOf(command->mode).countError + std::string(", not of a folder");
  if (!error.empty()) {
    SayFleetError(error + "; see --help", err);
    return kExitBadInput;
  }
  // Each report's failures are its own; what is left, such as a store that
  // cannot be made, ends the command in one line.
  try {
    return Dispatch(*command, inputs, options, out, err);
  } catch (const std::bad_alloc&) {
    SayFleetError("out of memory", err);
  } catch (const std::exception& failure) {
    SayFleetError(failure.what(), err);
  }
  return kExitBadInput;
}

}  // namespace triage

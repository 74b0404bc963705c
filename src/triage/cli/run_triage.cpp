#include "triage/cli/run_triage.h"

#include <new>

#include "config/program.h"
#include "triage/cli/command_line.h"
#include "triage/cli/fleet_command.h"
#include "triage/output/output.h"
#include "triage/diff/report_diff.h"
#include "triage/output/text_escape.h"
#include "triage/scan/triage.h"

namespace triage {
namespace {

// Every text is UTF-8 by then; should one not be, it gets U+FFFD rather than
// ending the program. One line per object: JSON Lines.
std::string Dumped(const nlohmann::ordered_json& json) {
  return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// What went wrong with one file, in one line that names it.
template <typename Work>
bool Guarded(const std::string& name, std::string& error, Work work) {
  try {
    work();
    return true;
  } catch (const TriageError& failure) {
    error = failure.what();
  } catch (const std::bad_alloc&) {
    error = name + ": out of memory";
  } catch (const std::exception& failure) {
    error = name + ": cannot triage: " + failure.what();
  }
  return false;
}

void SayError(const std::string& error, std::ostream& err) {
  err << "diagsnap-triage: " << EscapedForTerminal(error) << "\n";
}

bool HasCritical(const TriageResult& result) {
  for (const Finding& finding : result.findings)
    if (finding.severity == Severity::kCritical) return true;
  return false;
}

int Diff(const TriageCommand& command, const CodePage& codePage, std::ostream& out,
         std::ostream& err) {
  const std::string& before = command.reports[0];
  const std::string& after = command.reports[1];
  std::string error;
  int exitCode = kExitOk;
  const bool done = Guarded(before + " " + after, error, [&] {
    const TriageResult old = TriageFile(before, true);
    const TriageResult now = TriageFile(after, true);
    const ReportDiff diff = DiffReports(old, now);
    if (command.json)
      out << Dumped(DiffJson(before, after, diff, codePage)) << "\n";
    else
      out << DiffText(before, after, diff, codePage);
    if (diff.differs()) exitCode = kExitCritical;
  });
  if (done) return exitCode;
  SayError(error, err);
  return kExitBadInput;
}

int Findings(const TriageCommand& command, const CodePage& codePage, const RunOptions& options,
             std::ostream& out, std::ostream& err) {
  Tally tally;
  bool critical = false;
  for (const std::string& report : command.reports) {
    std::string error;
    // One report in memory at a time: each is printed before the next is read.
    const bool done = Guarded(report, error, [&] {
      const TriageResult result = TriageFile(report, command.json && !command.noSections);
      tally.Count(result);
      critical = critical || HasCritical(result);
      if (command.json)
        out << Dumped(FindingsJson(report, result, codePage)) << "\n";
      else
        out << FindingsText(report, result, codePage, options.colour);
      out.flush();
    });
    if (done) continue;
    ++tally.failed;
    SayError(error, err);
    if (command.json) out << Dumped(ErrorJson(report, error)) << "\n";
  }
  if (!command.json && command.reports.size() > 1) out << TotalText(tally);
  if (tally.failed > 0) return kExitBadInput;
  return critical ? kExitCritical : kExitOk;
}

}  // namespace

int RunTriage(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
              const RunOptions& options) {
  if (const auto fleet = RunFleetCommand(args, out, err)) return *fleet;
  std::string error;
  const auto command = ParseTriageCommand(args, error);
  if (!command) {
    SayError(error, err);
    err << kTriageUsage;
    return kExitBadInput;
  }
  if (command->help) {
    out << kTriageUsage << kFleetUsage << "\n" << kTriageHelp;
    return kExitOk;
  }
  if (command->version) {
    out << "diagsnap-triage " << config::kProgramVersion << "\n";
    return kExitOk;
  }
  // Without a code page asked for, a report re-saved as UTF-8 is read as it.
  const CodePage found = *CodePage::Find(command->codePage);
  const CodePage codePage = command->codePageGiven ? found : found.OrUtf8();
  if (command->diff) return Diff(*command, codePage, out, err);
  return Findings(*command, codePage, options, out, err);
}

}  // namespace triage

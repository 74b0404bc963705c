#include "triage/cli/fleet_command.h"

#include <algorithm>
#include <optional>

#include "triage/fleet/fleet_summary.h"
#include "triage/fleet/redaction.h"
#include "triage/input/code_page.h"
#include "triage/output/exit_codes.h"
#include "triage/store/store_command.h"

namespace triage {

int RunFleetCommands(const CommandLine& command, const ReportInputs& inputs, std::ostream& out,
                     std::ostream& err) {
  int exitCode = kExitOk;
  const auto worse = [&exitCode](int code) { exitCode = std::max(exitCode, code); };
  std::optional<RedactRun> redacted;
  if (!command.redactDir.empty()) {
    RedactOptions redact;
    redact.outDir = command.redactDir;
    redact.mapPath = command.redactMap;
    redact.reviewPath = command.redactReview;
    redact.keepProductLogs = command.keepProductLogs;
    redact.force = command.force;
    redact.codePage = command.codePage;
    redacted = RedactReports(inputs.reports, inputs.folders, redact, out, err);
    worse(redacted->exitCode);
  }
  const CodePage codePage = *CodePage::Find(command.codePage);
  // The store's own commands read no report: --migrate alone, and the
  // summary of what is stored.
  const bool fromStore = !command.store.empty() && inputs.reports.empty();
  if (!command.store.empty() && (!fromStore || command.migrate))
    worse(StoreReports(command.store, inputs.reports, codePage, command.migrate, out, err));
  if (command.summary && fromStore) {
    worse(PrintStoreSummary(command.store, command.caseNumber, out, err));
  } else if (command.summary) {
    // Under --redact the table is the copies' own: their pseudonyms, their
    // names.
    worse(PrintFleetSummary(inputs.reports, inputs.skippedFiles,
                            redacted ? &redacted->table : nullptr,
                            redacted ? &redacted->copies : nullptr, codePage, out, err));
  }
  return exitCode;
}

}  // namespace triage

#include "triage/cli/fleet_command.h"

#include <algorithm>
#include <optional>
#include <sstream>

#include "triage/fleet/fleet_summary.h"
#include "triage/fleet/redaction.h"
#include "triage/input/code_page.h"
#include "triage/output/exit_codes.h"
#include "triage/store/store_command.h"

namespace triage {
namespace {

// A report's name in the table under --redact when it has no copy.
const char kNotCopied[] = "(not copied)";

}  // namespace

int RunFleetCommands(const CommandLine& command, const ReportInputs& inputs, std::ostream& out,
                     std::ostream& err) {
  int exitCode = kExitOk;
  const auto worse = [&exitCode](int code) { exitCode = std::max(exitCode, code); };
  const CodePage codePage = *CodePage::Find(command.codePage);
  // The store's own commands read no report: --migrate alone, and the
  // summary of what is stored.
  const bool fromStore = !command.store.empty() && inputs.reports.empty();
  const bool redacting = !command.redactDir.empty();
  // Under --redact the table is the copies' own: their pseudonyms, their
  // names. It is made as the copies are, from the bytes read for them, and
  // what it says of reports it cannot triage is said where it stands.
  PseudonymTable copiesTable;
  std::ostringstream summaryErrors;
  std::optional<FleetSummaryReading> summary;
  if (command.summary && !fromStore)
    summary.emplace(redacting ? &copiesTable : nullptr, codePage,
                    redacting ? static_cast<std::ostream&>(summaryErrors) : err);
  size_t summarised = 0;  // reports the summary has read
  if (redacting) {
    RedactOptions redact;
    redact.outDir = command.redactDir;
    redact.mapPath = command.redactMap;
    redact.reviewPath = command.redactReview;
    redact.keepProductLogs = command.keepProductLogs;
    redact.force = command.force;
    redact.codePage = command.codePage;
    if (summary)
      redact.eachReport = [&](size_t report, const std::string& copy, const std::string* bytes) {
        summary->Read(inputs.reports[report], copy.empty() ? kNotCopied : copy, bytes);
        summarised = report + 1;
      };
    RedactRun redacted = RedactReports(inputs.reports, inputs.folders, redact, out, err);
    worse(redacted.exitCode);
    copiesTable = std::move(redacted.table);
  }
  if (!command.store.empty() && (!fromStore || command.migrate))
    worse(StoreReports(command.store, inputs.reports, codePage, command.migrate, out, err));
  if (command.summary && fromStore) {
    worse(PrintStoreSummary(command.store, command.caseNumber, out, err));
  } else if (summary) {
    // What a redaction that stopped early left unread.
    for (; summarised < inputs.reports.size(); ++summarised) {
      const std::string& report = inputs.reports[summarised];
      summary->Read(report, redacting ? kNotCopied : report, nullptr);
    }
    err << summaryErrors.str();
    worse(summary->Print(inputs.skippedFiles, out));
  }
  return exitCode;
}

}  // namespace triage

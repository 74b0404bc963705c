#include "triage/cli/fleet_command.h"

#include <algorithm>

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
  if (!command.redactDir.empty())
    worse(RedactReports(inputs.reports, command.redactDir, command.redactMap,
                        command.keepProductLogs, err));
  const CodePage codePage = *CodePage::Find(command.codePage);
  // The store's own commands read no report: --migrate alone, and the
  // summary of what is stored.
  const bool fromStore = !command.store.empty() && inputs.reports.empty();
  if (!command.store.empty() && (!fromStore || command.migrate))
    worse(StoreReports(command.store, inputs.reports, codePage, command.migrate, out, err));
  if (command.summary && fromStore) {
    worse(PrintStoreSummary(command.store, out, err));
  } else if (command.summary) {
    const PseudonymTable* pseudonyms = nullptr;
    Redaction learned(command.keepProductLogs);
    if (!command.redactDir.empty()) {
      for (const std::string& report : inputs.reports) {
        try {
          learned.Learn(report);
        } catch (const std::exception&) {
          // already said by the redaction
        }
      }
      pseudonyms = &learned.table();
    }
    worse(PrintFleetSummary(inputs.reports, inputs.skippedFiles, pseudonyms, codePage, out, err));
  }
  return exitCode;
}

}  // namespace triage

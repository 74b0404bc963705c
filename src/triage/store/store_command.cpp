#include <ostream>

#include "triage/fleet/fleet_errors.h"
#include "triage/fleet/pc_identity.h"
#include "triage/output/text_escape.h"
#include "triage/output/output.h"
#include "triage/diff/report_diff.h"
#include "triage/store/store_command.h"
#include "triage/output/exit_codes.h"
#include "triage/store/report_store.h"
#include "triage/scan/triage.h"

namespace triage {

int StoreReports(const std::string& storePath, const std::vector<std::string>& reports,
                 const CodePage& codePage, std::ostream& out, std::ostream& err) {
  int exitCode = kExitOk;
  uint64_t stored = 0, known = 0;
  try {
    ReportStore store(storePath);
    for (const std::string& report : reports) {
      try {
        if (store.Add(report, codePage) == ReportStore::Added::kStored)
          ++stored;
        else
          ++known;
      } catch (const TriageError& failure) {
        SayFleetError(failure.what(), err);
        exitCode = kExitBadInput;
      }
    }
  } catch (const StoreError& failure) {
    SayFleetError(failure.what(), err);
    return kExitBadInput;
  }
  out << NameText(storePath) << ": " << stored << " reports stored, " << known << " already there\n";
  return exitCode;
}

int PrintHistory(const std::string& storePath, const std::string& pc, std::ostream& out,
                 std::ostream& err) {
  // Only a MAC address names one PC: "unidentified" or a scanner's serial
  // would put reports of several PCs side by side and compare them.
  const std::string mac = NormalizedMac(pc);
  if (mac.empty()) {
    SayFleetError("--history takes a MAC address of the PC, not " + pc, err);
    return kExitBadInput;
  }
  try {
    ReportStore store(storePath, false);
    const auto reports = store.ReportsOf(mac);
    if (reports.empty()) {
      SayFleetError(storePath + ": no report of " + mac, err);
      return kExitBadInput;
    }
    const CodePage utf8 = *CodePage::Find(kUtf8CodePage);
    TriageResult before;
    for (size_t i = 0; i < reports.size(); ++i) {
      const auto& report = reports[i];
      const std::string date = report.date.empty() ? "(no date)" : TerminalText(report.date, utf8);
      out << (i ? "\n" : "") << date << "  " << NameText(report.fileName) << "\n";
      TriageResult now = store.ResultOf(report.id);
      if (i > 0)
        out << DiffText(reports[i - 1].fileName, report.fileName, DiffReports(before, now), utf8);
      before = std::move(now);
    }
  } catch (const StoreError& failure) {
    SayFleetError(failure.what(), err);
    return kExitBadInput;
  }
  return kExitOk;
}

}  // namespace triage

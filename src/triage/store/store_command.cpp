#include "triage/store/store_command.h"

#include <ostream>

#include "triage/output/text_escape.h"
#include "triage/scan/pc_identity.h"
#include "triage/diff/report_diff.h"
#include "triage/fleet/fleet_errors.h"
#include "triage/fleet/fleet_summary.h"
#include "triage/output/exit_codes.h"
#include "triage/output/output.h"
#include "triage/scan/triage.h"
#include "triage/store/report_store.h"
#include "triage/store/store_header.h"

namespace triage {

int StoreReports(const std::string& store, const std::vector<std::string>& reports,
                 const CodePage& codePage, bool migrate, std::ostream& out, std::ostream& err) {
  int exitCode = kExitOk;
  uint64_t stored = 0, known = 0;
  try {
    ReportStore reportStore(store, ReportStore::Use::kWrite, migrate);
    if (reports.empty()) {
      out << NameText(reportStore.name()) << ": the store is at schema version "
          << kStoreSchemaVersion << "\n";
      return kExitOk;
    }
    bool reconnected = false;
    for (size_t i = 0; i < reports.size(); ++i) {
      const std::string& report = reports[i];
      try {
        if (reportStore.Add(report, codePage) == ReportStore::Added::kStored)
          ++stored;
        else
          ++known;
      } catch (const TriageError& failure) {
        SayFleetError(failure.what(), err);
        exitCode = kExitBadInput;
      } catch (const StoreConnectionLost& failure) {
        // That report is lost; one new connection for the next, and none
        // after a second loss.
        SayFleetError(NameText(report) + ": not stored: " + failure.what(), err);
        exitCode = kExitBadInput;
        if (reconnected || !reportStore.Reconnect()) {
          SayFleetError(reportStore.name() + ": cannot connect again; " +
                            std::to_string(reports.size() - i - 1) + " reports not read",
                        err);
          out << NameText(reportStore.name()) << ": " << stored << " reports stored, " << known
              << " already there\n";
          return kExitBadInput;
        }
        reconnected = true;
      }
    }
    out << NameText(reportStore.name()) << ": " << stored << " reports stored, " << known
        << " already there\n";
  } catch (const StoreError& failure) {
    SayFleetError(failure.what(), err);
    return kExitBadInput;
  }
  return exitCode;
}

namespace {

// The mails a report arrived by, under its line: each text is the mail's,
// escaped.
void PrintArrivals(ReportStore& reportStore, int64_t reportId, const CodePage& utf8,
                   std::ostream& out) {
  for (const ReportStore::Arrival& arrival : reportStore.ArrivalsOf(reportId)) {
    out << "  mailed " << (arrival.date.empty() ? "(no date)" : TerminalText(arrival.date, utf8))
        << " by " << TerminalText(arrival.sender, utf8) << ": "
        << TerminalText(arrival.subject, utf8);
    if (!arrival.caseNumber.empty()) out << " (case " << TerminalText(arrival.caseNumber, utf8) << ")";
    out << "\n";
  }
}

}  // namespace

int PrintHistory(const std::string& store, const std::string& pc, const std::string& caseNumber,
                 std::ostream& out, std::ostream& err) {
  // Only a MAC address names one PC: "unidentified" or a scanner's serial
  // would put reports of several PCs side by side and compare them.
  const std::string mac = NormalizedMac(pc);
  if (mac.empty()) {
    SayFleetError("--history takes a MAC address of the PC, not " + pc, err);
    return kExitBadInput;
  }
  try {
    ReportStore reportStore(store, ReportStore::Use::kRead);
    std::vector<ReportStore::StoredReport> reports;
    for (auto& report : reportStore.ReportsOf(mac))
      if (reportStore.InCase(report.id, caseNumber)) reports.push_back(std::move(report));
    if (reports.empty()) {
      SayFleetError(reportStore.name() + ": no report of " + mac +
                        (caseNumber.empty() ? "" : " in case " + caseNumber),
                    err);
      return kExitBadInput;
    }
    const CodePage utf8 = *CodePage::Find(kUtf8CodePage);
    TriageResult before;
    for (size_t i = 0; i < reports.size(); ++i) {
      const auto& report = reports[i];
      const std::string date = report.date.empty() ? "(no date)" : TerminalText(report.date, utf8);
      out << (i ? "\n" : "") << date << "  " << NameText(report.fileName) << "\n";
      PrintArrivals(reportStore, report.id, utf8, out);
      TriageResult now = reportStore.ResultOf(report.id);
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

int PrintStoreSummary(const std::string& store, const std::string& caseNumber, std::ostream& out,
                      std::ostream& err) {
  try {
    ReportStore reportStore(store, ReportStore::Use::kRead);
    // The store holds UTF-8; one report's rows in memory at a time.
    FleetSummary summary(nullptr, *CodePage::Find(kUtf8CodePage));
    bool critical = false;
    for (const auto& report : reportStore.AllReports()) {
      if (!reportStore.InCase(report.id, caseNumber)) continue;
      const TriageResult result = reportStore.ResultOf(report.id);
      for (const Finding& finding : result.findings)
        critical = critical || finding.severity == Severity::kCritical;
      summary.Add(report.fileName, report.digest, reportStore.IdentityOf(report.id), result);
    }
    summary.Print(0, out);
    // As the summary of report files: 1 when a finding is critical.
    return critical ? kExitCritical : kExitOk;
  } catch (const StoreError& failure) {
    SayFleetError(failure.what(), err);
    return kExitBadInput;
  }
}

}  // namespace triage

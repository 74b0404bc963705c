#include "triage/store/store_command.h"

#include <ostream>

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

int PrintHistory(const std::string& store, const std::string& pc, std::ostream& out,
                 std::ostream& err) {
  try {
    ReportStore reportStore(store, ReportStore::Use::kRead);
    const auto reports = reportStore.ReportsOf(pc);
    if (reports.empty()) {
      SayFleetError(reportStore.name() + ": no report of " + pc, err);
      return kExitBadInput;
    }
    const CodePage utf8 = *CodePage::Find(kUtf8CodePage);
    TriageResult before;
    for (size_t i = 0; i < reports.size(); ++i) {
      const auto& report = reports[i];
      out << (i ? "\n" : "") << (report.date.empty() ? "(no date)" : report.date) << "  "
          << NameText(report.fileName) << "\n";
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

int PrintStoreSummary(const std::string& store, std::ostream& out, std::ostream& err) {
  try {
    ReportStore reportStore(store, ReportStore::Use::kRead);
    // The store holds UTF-8; one report's rows in memory at a time.
    FleetSummary summary(nullptr, *CodePage::Find(kUtf8CodePage));
    for (const auto& report : reportStore.AllReports())
      summary.Add(report.fileName, reportStore.IdentityOf(report.id),
                  reportStore.ResultOf(report.id));
    summary.Print(0, out);
  } catch (const StoreError& failure) {
    SayFleetError(failure.what(), err);
    return kExitBadInput;
  }
  return kExitOk;
}

}  // namespace triage

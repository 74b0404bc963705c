// The store of reports, in SQLite or PostgreSQL alike: opened with its
// schema version checked, each report added in a transaction of its own,
// so that a run stopped part-way leaves every report either whole or
// absent, and runs at the same time each store what the others have not.
#pragma once

#include <string>
#include <vector>

#include "triage/fleet/dashboard_figures.h"
#include "triage/input/code_page.h"
#include "triage/layout/report_sections.h"
#include "triage/scan/pc_identity.h"
#include "triage/scan/triage.h"
#include <memory>

#include "triage/store/store_engine.h"

namespace triage {

class ReportStore {
 public:
  // To write, a missing SQLite file is made and a new or empty one gets the
  // schema, and a store made before stores were marked gets the mark; to
  // read, the file is left as it is. A PostgreSQL store gets its schema or
  // is brought up to date only with `migrate`. Throws StoreError for a
  // store of a newer version or a database that is no store.
  enum class Use { kWrite, kRead };
  explicit ReportStore(const std::string& store, Use use = Use::kWrite, bool migrate = false);

  // The store as messages name it, without any secret.
  const std::string& name() const { return engine_->name(); }
  // After StoreConnectionLost: false when a new connection cannot be made.
  bool Reconnect() { return engine_->Reconnect(); }

  enum class Added { kStored, kKnown };
  // Throws TriageError for a file that is no report, StoreError when the
  // store cannot take it.
  Added Add(const std::string& reportPath, const CodePage& codePage);

  struct StoredReport {
    int64_t id;
    std::string fileName, date;
    std::string digest;  // given by AllReports only
  };
  // The reports of the PC with the identifying MAC address `mac`
  // (NormalizedMac), in date order.
  std::vector<StoredReport> ReportsOf(const std::string& mac);
  // Every stored report, in date order.
  std::vector<StoredReport> AllReports();
  // What a stored report says of its PC.
  PcIdentity IdentityOf(int64_t reportId);
  // The stored report's findings and sections, as the triage gave them
  // (their texts in UTF-8). Rows are read as untrusted: a damaged one
  // throws StoreError, a line longer than kLineLimit comes cut.
  TriageResult ResultOf(int64_t reportId);

  // The dashboard's reads (report_store_dashboard.cpp). Every report with
  // its findings counted by severity.
  std::vector<DashboardReport> CountedReports();
  // The codes of the reports dated from `fromDate` ("YYYY-MM-DD") on.
  std::vector<CodeSighting> CodesFrom(const std::string& fromDate);
  // The stored report's findings, without their sections, and its name.
  std::vector<Finding> FindingsOf(int64_t reportId);
  std::string FileNameOf(int64_t reportId);

 private:
  std::unique_ptr<StoreEngine> engine_;
};

}  // namespace triage

// The store of reports, in SQLite or PostgreSQL alike: opened with its
// schema version checked, each report added in a transaction of its own,
// so that a run stopped part-way leaves every report either whole or
// absent, and runs at the same time each store what the others have not.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "triage/fleet/dashboard_figures.h"
#include "triage/input/code_page.h"
#include "triage/layout/report_sections.h"
#include "triage/scan/pc_identity.h"
#include "triage/scan/triage.h"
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
  // The same of a report held in memory (a mail's part), stored as `name`.
  Added AddText(const std::string& name, std::string_view bytes, const CodePage& codePage);

  // A mail a report arrived by; its texts are the mail's, in UTF-8.
  struct Arrival {
    std::string messageId, date, sender, subject, caseNumber;
  };
  struct ArrivedReport {
    std::string digest, part;
  };
  // Whether a message of this Message-ID was read into the store before.
  bool MessageRead(const std::string& messageId);
  // The message's reports, stored before, gain it as their arrival, all in
  // one transaction: a message is read whole or not at all.
  void AddArrivals(const Arrival& arrival, const std::vector<ArrivedReport>& reports);
  // The mails a stored report arrived by, oldest first.
  std::vector<Arrival> ArrivalsOf(int64_t reportId);
  // Whether the report arrived by a mail of the case (any report when
  // `caseNumber` is empty).
  bool InCase(int64_t reportId, const std::string& caseNumber);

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
  // What a report's reading hands on: its digest, findings and identity.
  using TriagedVisitor = std::function<void(const std::string& digest, const TriageResult&,
                                            const PcIdentity&)>;
  // Triages a report, hands the result to the first visitor (unless it is
  // stored already), then reads it once more line by line into the second.
  using ReportReading = std::function<void(const TriagedVisitor&, const ReportLineVisitor&)>;
  Added AddRead(const std::string& name, const CodePage& codePage, const ReportReading& read);

  std::unique_ptr<StoreEngine> engine_;
};

}  // namespace triage

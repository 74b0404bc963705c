// The SQLite store of reports: opened with its mark and schema version
// checked, each report added in a transaction of its own, so that a run
// stopped part-way leaves every report either whole or absent, and runs at
// the same time each store what the others have not.
#pragma once

#include <string>
#include <vector>

#include "triage/input/code_page.h"
#include "triage/layout/report_sections.h"
#include "triage/scan/triage.h"
#include "triage/store/sqlite_handle.h"
#include "triage/store/store_file.h"

namespace triage {

extern const char kStoreSchemaSql[];

class ReportStore {
 public:
  // To write, a missing file is made and a new or empty one gets the
  // schema, and a store made before stores were marked gets the mark; to
  // read, the file is left as it is. Throws StoreError for a store of
  // another version or a file that is no store.
  enum class Use { kWrite, kRead };
  explicit ReportStore(const std::string& name, Use use = Use::kWrite);

  enum class Added { kStored, kKnown };
  // Throws TriageError for a file that is no report, StoreError when the
  // store cannot take it.
  Added Add(const std::string& reportPath, const CodePage& codePage);

  struct StoredReport {
    int64_t id;
    std::string fileName, date;
  };
  // The PC's reports in date order. `pc` is its MAC addresses as stored,
  // one of them, or the scanner's serial.
  std::vector<StoredReport> ReportsOf(const std::string& pc);
  // The stored report's findings and sections, as the triage gave them
  // (their texts in UTF-8). Rows are read as untrusted: a damaged one
  // throws StoreError, a line longer than kLineLimit comes cut.
  TriageResult ResultOf(int64_t reportId);

 private:
  std::string name_;
  StoreFile file_;
  Database db_;
};

}  // namespace triage

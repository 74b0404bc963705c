// The SQLite store of reports: opened with its schema version checked,
// each report added in a transaction of its own, so that a run stopped
// part-way leaves every report either whole or absent.
#pragma once

#include <string>
#include <vector>

#include "triage/input/code_page.h"
#include "triage/layout/report_sections.h"
#include "triage/scan/triage.h"
#include "triage/store/sqlite_handle.h"

namespace triage {

// The version the schema file sets; a store of another version is left
// as it is.
constexpr int kStoreSchemaVersion = 1;
extern const char kStoreSchemaSql[];

class ReportStore {
 public:
  // Creates the schema in a new or empty file; throws StoreError for a
  // store of another version or a file that is no store.
  explicit ReportStore(const std::string& path, bool create = true);

  enum class Added { kStored, kKnown };
  // Throws TriageError for a file that is no report, StoreError when the
  // store cannot take it.
  Added Add(const std::string& reportPath, const CodePage& codePage);

  struct StoredReport {
    int64_t id;
    std::string fileName, date;
  };
  // The reports of the PC with the identifying MAC address `mac`
  // (NormalizedMac), in date order.
  std::vector<StoredReport> ReportsOf(const std::string& mac);
  // The stored report's findings and sections, as the triage gave them
  // (their texts in UTF-8).
  TriageResult ResultOf(int64_t reportId);

 private:
  Database db_;
};

}  // namespace triage

// Copies of reports without their personal data: each value found is
// replaced by its pseudonym wherever it stands, each line of the product's
// own logs by one placeholder line. Everything else stays byte for byte, so
// lines keep their numbers and the copy triages as the original does.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "triage/fleet/pseudonym_table.h"

namespace triage {

extern const char kProductLogPlaceholder[];

class Redaction {
 public:
  explicit Redaction(bool keepProductLogs) : keepProductLogs_(keepProductLogs) {}

  // First pass over a report: learns its values. Throws TriageError.
  void Learn(const std::string& path);
  // Second pass: writes the copy. Throws TriageError.
  void Write(const std::string& path, const std::string& copyPath) const;

  const PseudonymTable& table() const { return table_; }

 private:
  bool keepProductLogs_;
  PseudonymTable table_;
};

// Redacts every report into `outDir` (created when missing); with a map
// path, writes the pseudonym table there. Returns the exit code.
int RedactReports(const std::vector<std::string>& reports, const std::string& outDir,
                  const std::string& mapPath, bool keepProductLogs, std::ostream& err);

}  // namespace triage

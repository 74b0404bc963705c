// Copies of reports without their personal data: each value found is
// replaced by its pseudonym wherever it stands, each line of the product's
// own logs by one placeholder line. Everything else stays byte for byte, so
// lines keep their numbers and the copy triages as the original does.
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "triage/fleet/pseudonym_table.h"
#include "triage/input/report_bytes.h"

namespace triage {

extern const char kProductLogPlaceholder[];

// A line of a copy that holds free text no shape tells a name in.
struct RedactionNote {
  uint64_t line;
  const char* what;  // "an event message", ...
};

struct RedactedCopy {
  ReportBytes bytes;
  uint64_t replaced = 0;          // values replaced by their pseudonyms
  uint64_t removedLines = 0;      // product-log lines replaced by the placeholder
  std::vector<RedactionNote> toRead;
  InsertedRanges inserted;        // the pseudonyms and placeholders in bytes.text
};

class Redaction {
 public:
  Redaction(bool keepProductLogs, const CodePage& codePage)
      : keepProductLogs_(keepProductLogs), table_(codePage) {}

  // First pass over each report: learns its values.
  void Learn(const ReportBytes& report);
  // Second pass: the copy.
  RedactedCopy Redact(const ReportBytes& report) const;

  // The same for a report's file, read piece by piece, each line handled
  // as it is read. Learning throws TriageError for a file that is no
  // report, as the triage takes it. The copy's bytes go to `write` in the
  // file's encoding, each line to read to `note`; returns the counts.
  // `held`, when given, receives the file's bytes when the report was small
  // enough to be read once and held, else is left empty.
  void LearnFile(const std::string& path);
  struct Counts {
    uint64_t replaced = 0;
    uint64_t removedLines = 0;
  };
  Counts RedactFile(const std::string& path, const std::function<void(std::string_view)>& write,
                    const std::function<void(const RedactionNote&)>& note,
                    std::string* held = nullptr) const;

  const PseudonymTable& table() const { return table_; }

 private:
  bool keepProductLogs_;
  PseudonymTable table_;
};

struct RedactOptions {
  std::string outDir;
  std::string mapPath;     // empty: no table written
  std::string reviewPath;  // empty: the lines to read are printed
  bool keepProductLogs = false;
  bool force = false;      // replace files that are there (never an input)
  int codePage = kDefaultCodePage;
  // Called for each report, in their order, once its copy is written or
  // failed: its index, its copy's path (empty when there is none) and the
  // report's bytes when they were held for the copy (else null), so that
  // what else reads the reports need not read them again. Not called when
  // the run stops before any copy.
  std::function<void(size_t report, const std::string& copy, const std::string* bytes)>
      eachReport;
};

struct RedactRun {
  int exitCode;
  PseudonymTable table;
};

// Redacts every report into `options.outDir` (created when missing): a
// report found in a folder argument (`folders`, per report; empty for a
// report named itself) to OUT_DIR/<folder name>/<its path below the folder>,
// a report named itself to OUT_DIR/<its file name>, -2, -3 before the
// extension when taken. Prints the lines left to read and a summary line.
RedactRun RedactReports(const std::vector<std::string>& reports,
                        const std::vector<std::string>& folders, const RedactOptions& options,
                        std::ostream& out, std::ostream& err);

}  // namespace triage

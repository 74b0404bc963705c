// Triage of one report: its findings and, on request, its sections.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "triage/finding/finding.h"
#include "triage/input/line_reader.h"
#include "triage/layout/report_sections.h"

namespace triage {

// A file that cannot be read or is not a diagsnap report; the message is one
// line that names the file.
class TriageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TriageResult {
  std::vector<Finding> findings;
  std::vector<ReportSection> sections;  // only when asked for
  uint64_t lineCount = 0;
  // How the report was saved: UTF-8 with a byte-order mark and UTF-16 come
  // as UTF-8 text, whatever code page was asked for.
  TextEncoding encoding = TextEncoding::kAnsi;
};

// "-" reads the standard input. Reads the report twice: once for its
// layout, once for its findings; memory stays bounded unless the sections
// are asked for.
TriageResult TriageFile(const std::string& path, bool withSections);
// `name` stands for the text in error messages.
TriageResult TriageText(std::string_view text, const std::string& name, bool withSections);

}  // namespace triage

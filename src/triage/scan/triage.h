// Triage of one report: its findings and, on request, its sections.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "triage/finding/finding.h"
#include "triage/input/line_reader.h"
#include "triage/input/triage_error.h"
#include "triage/layout/report_sections.h"

namespace triage {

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

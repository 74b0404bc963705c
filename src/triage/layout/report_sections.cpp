#include "triage/layout/report_sections.h"

namespace triage {

void SectionSplitter::Feed(uint64_t number, std::string_view line, bool cut, uint64_t length) {
  if (const SectionStart* opened = tracker_.Open(number, line))
    sections_.push_back(ReportSection{opened->section, opened->title, {}});
  else if (sections_.empty())
    sections_.push_back(ReportSection{Section::kTitle, kReportTitleName, {}});
  sections_.back().lines.push_back(QuotedLine{number, std::string(line), cut, length});
}

}  // namespace triage

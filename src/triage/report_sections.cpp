#include "triage/report_sections.h"

namespace triage {

void SectionSplitter::Feed(uint64_t number, std::string_view line) {
  if (const SectionStart* opened = tracker_.Open(line))
    sections_.push_back(ReportSection{opened->section, opened->title, {}});
  else if (sections_.empty())
    sections_.push_back(ReportSection{Section::kTitle, kReportTitleName, {}});
  sections_.back().lines.push_back(QuotedLine{number, std::string(line)});
}

}  // namespace triage

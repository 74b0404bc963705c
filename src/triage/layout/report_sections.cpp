#include "triage/layout/report_sections.h"

namespace triage {

void SectionSplitter::Feed(const SectionLine& line) {
  if (const SectionStart* opened = tracker_.Open(line.number, line.text)) {
    if (open_) sink_.Close();
    sink_.Open(opened->section, opened->title);
    open_ = true;
  } else if (!open_) {
    sink_.Open(Section::kTitle, kReportTitleName);
    open_ = true;
  }
  sink_.Line(line);
}

void SectionSplitter::Finish() {
  if (open_) sink_.Close();
  open_ = false;
}

void SectionKeeper::Open(Section section, const char* title) {
  sections_.push_back(ReportSection{section, title, {}});
}

void SectionKeeper::Line(const SectionLine& line) {
  sections_.back().lines.push_back(
      QuotedLine{line.number, std::string(line.text), line.cut, line.length});
}

}  // namespace triage

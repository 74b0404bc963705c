// The report split into its sections, for JSON and for comparing two reports.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "triage/finding/finding.h"
#include "triage/layout/section_tracker.h"

namespace triage {

struct ReportSection {
  Section section = Section::kTitle;
  std::string title;
  std::vector<QuotedLine> lines;  // the header line first
};

class SectionSplitter {
 public:
  explicit SectionSplitter(const ReportLayout& layout) : tracker_(layout) {}
  void Feed(uint64_t number, std::string_view line, bool cut, uint64_t length);
  std::vector<ReportSection> Take() { return std::move(sections_); }

 private:
  SectionTracker tracker_;
  std::vector<ReportSection> sections_;
};

}  // namespace triage

// The report split into its sections, for JSON, the page, the store and
// the comparison of two reports. A splitter hands each line to a sink as it
// is read, so that what a sink does not keep is never held.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "triage/finding/finding.h"
#include "triage/layout/section_tracker.h"

namespace triage {

// A line of the report as read: its text cut to kLineLimit bytes, valid
// only during the call that hands it over.
struct SectionLine {
  uint64_t number = 0;
  std::string_view text;
  bool cut = false;
  uint64_t length = 0;
};

// Receives a report's sections in report order: each opens on its header
// line (the title block on the report's first line), gets every line, the
// header first, and closes where the next opens or the report ends.
class SectionSink {
 public:
  virtual ~SectionSink() = default;
  virtual void Open(Section section, const char* title) = 0;
  virtual void Line(const SectionLine& line) = 0;
  virtual void Close() = 0;
};

class SectionSplitter {
 public:
  SectionSplitter(const ReportLayout& layout, SectionSink& sink) : tracker_(layout), sink_(sink) {}
  void Feed(const SectionLine& line);
  // Closes the last section, if one opened.
  void Finish();

 private:
  SectionTracker tracker_;
  SectionSink& sink_;
  bool open_ = false;
};

struct ReportSection {
  Section section = Section::kTitle;
  std::string title;
  std::vector<QuotedLine> lines;  // the header line first
};

// Keeps every section whole: for callers that want the report in memory.
class SectionKeeper : public SectionSink {
 public:
  void Open(Section section, const char* title) override;
  void Line(const SectionLine& line) override;
  void Close() override {}
  std::vector<ReportSection> Take() { return std::move(sections_); }

 private:
  std::vector<ReportSection> sections_;
};

}  // namespace triage

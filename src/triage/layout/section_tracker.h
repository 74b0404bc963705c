// Follows a report line by line and tells where each section begins. The
// sections before the event logs are taken only in report order (or
// repeated), so a product log or an event message that quotes an earlier
// header does not open a section; the event-log sections open only at the
// frames the report's layout gives them (report_layout.h).
#pragma once

#include <cstdint>
#include <string_view>

#include "triage/layout/report_layout.h"
#include "triage/layout/report_texts.h"

namespace triage {

class SectionTracker {
 public:
  explicit SectionTracker(const ReportLayout& layout) : layout_(layout) {}

  // The section that line `number` opens, or null.
  const SectionStart* Open(uint64_t number, std::string_view line);

  Section current() const { return current_ ? current_->section : Section::kTitle; }
  const char* currentTitle() const { return current_ ? current_->title : kReportTitleName; }
  int order() const { return current_ ? current_->order : 0; }
  // The frame that opened the current event-log section, if one did.
  const EventFrame* frame() const { return frame_; }

 private:
  const ReportLayout& layout_;
  const SectionStart* current_ = nullptr;
  const EventFrame* frame_ = nullptr;
  size_t nextFrame_ = 0;
  bool previousEmpty_ = true;  // the report opens with an empty line
  bool previousOsFailure_ = false;
};

}  // namespace triage

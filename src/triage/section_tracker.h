// Follows a report line by line and tells where each section begins. Headers
// are taken only in report order (or repeated), so a product log or an event
// message that quotes an earlier header does not open a section.
#pragma once

#include <string_view>

#include "triage/report_texts.h"

namespace triage {

class SectionTracker {
 public:
  // The section `line` opens, or null.
  const SectionStart* Open(std::string_view line);

  Section current() const { return current_ ? current_->section : Section::kTitle; }
  const char* currentTitle() const { return current_ ? current_->title : kReportTitleName; }
  int order() const { return current_ ? current_->order : 0; }
  // Whether the last line completed the warning of the classic event-log
  // fall-back.
  bool classicFallbackCompleted() const { return fallbackCompleted_; }

 private:
  const SectionStart* current_ = nullptr;
  bool fallbackFirstLine_ = false;
  bool fallbackCompleted_ = false;
  bool restartAllowed_ = false;
};

}  // namespace triage

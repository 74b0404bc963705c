#include "triage/layout/section_tracker.h"

#include "triage/layout/text_match.h"

namespace triage {

const SectionStart* SectionTracker::Open(uint64_t number, std::string_view line) {
  const std::vector<EventFrame>& frames = layout_.eventFrames;
  if (nextFrame_ < frames.size() && number == frames[nextFrame_].headerLine) {
    frame_ = &frames[nextFrame_++];
    for (const SectionStart& start : kSectionStarts)
      if (start.section == frame_->section) current_ = &start;
    return current_;
  }
  // Once the event logs began, only their frames open sections.
  const bool afterBreak = previousEmpty_ || previousOsFailure_;
  const std::string_view trimmed = TrimRight(line);
  previousEmpty_ = trimmed.empty();
  previousOsFailure_ = StartsWith(line, kOsFailure);
  if (nextFrame_ > 0) return nullptr;
  if (line.empty() || (line[0] != '*' && line[0] != 'W')) return nullptr;
  // Every step's text follows an empty line (the driver puts a line end
  // before it), but for the operating system's failure, written without a
  // line end of its own: a header-like line within a section's text, such
  // as a registry value, opens nothing.
  if (!afterBreak) return nullptr;
  for (const SectionStart& start : kSectionStarts) {
    if (start.section >= Section::kApplicationEvents) break;
    if (trimmed != TrimRight(start.line) || start.order < order()) continue;
    current_ = &start;
    return current_;
  }
  return nullptr;
}

}  // namespace triage

#include "triage/section_tracker.h"

#include "triage/text_match.h"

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
  if (nextFrame_ > 0) return nullptr;
  if (line.empty() || (line[0] != '*' && line[0] != 'W')) return nullptr;
  const std::string_view trimmed = TrimRight(line);
  for (const SectionStart& start : kSectionStarts) {
    if (start.section >= Section::kApplicationEvents) break;
    if (trimmed != TrimRight(start.line) || start.order < order()) continue;
    current_ = &start;
    return current_;
  }
  return nullptr;
}

}  // namespace triage

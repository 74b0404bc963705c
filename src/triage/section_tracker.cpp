#include "triage/section_tracker.h"

#include "triage/text_match.h"

namespace triage {

const SectionStart* SectionTracker::Open(std::string_view line) {
  fallbackCompleted_ = false;
  if (line.empty() || (line[0] != '*' && line[0] != 'W')) {
    fallbackFirstLine_ = false;
    return nullptr;
  }
  const std::string_view trimmed = TrimRight(line);
  if (order() >= kLateSectionsOrder) {
    if (fallbackFirstLine_ && trimmed == kClassicFallbackLine2) {
      fallbackCompleted_ = true;
      restartAllowed_ = true;
    }
    fallbackFirstLine_ = trimmed == kClassicFallbackLine1;
  }
  for (const SectionStart& start : kSectionStarts) {
    if (trimmed != TrimRight(start.line)) continue;
    const bool restart = restartAllowed_ && start.section == Section::kApplicationEvents;
    if (start.order < order() && !restart) return nullptr;
    if (restart) restartAllowed_ = false;
    current_ = &start;
    return current_;
  }
  return nullptr;
}

}  // namespace triage

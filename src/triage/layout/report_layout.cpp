#include "triage/layout/report_layout.h"

#include "triage/layout/text_match.h"

namespace triage {
namespace {

// A hostile report may repeat frames without end; the event logs' frames
// are the last ones.
constexpr size_t kFramesKept = 4096;

std::optional<Section> EventHeader(std::string_view trimmed) {
  for (const SectionStart& start : kSectionStarts)
    if (start.section >= Section::kApplicationEvents && trimmed == TrimRight(start.line))
      return start.section;
  return std::nullopt;
}

Section NextOf(Section section) {
  if (section == Section::kApplicationEvents) return Section::kSetupEvents;
  if (section == Section::kSetupEvents) return Section::kSystemEvents;
  return Section::kApplicationEvents;
}

}  // namespace

void LayoutFinder::Feed(std::string_view line) {
  ++lineNumber_;
  const std::string_view trimmed = TrimRight(line);
  // A frame ends with its date line.
  if (tags_[4] == Tag::kHeader && tags_[3] == Tag::kSeparator &&
      StartsWith(line, kDateLinePrefix)) {
    const bool afterFallback = tags_[2] == Tag::kEmpty && tags_[1] == Tag::kFallbackEnd;
    frames_.push_back(EventFrame{lineNumber_ - 1, headerText_, header_, afterFallback});
    if (frames_.size() > kFramesKept) frames_.pop_front();
  }
  // Step 12 writes it, long before the event logs; a product log's copy
  // does not count.
  if (frames_.empty() && trimmed == TrimRight(kMachineSummaryLine)) machineSummary_ = true;
  Tag tag = Tag::kOther;
  if (trimmed.empty()) {
    tag = Tag::kEmpty;
  } else if (trimmed == kSeparatorLine) {
    tag = Tag::kSeparator;
  } else if (trimmed == TrimRight(kClassicFallbackLine3)) {
    tag = Tag::kFallbackEnd;
  } else if (trimmed[0] == '*') {
    if (const auto section = EventHeader(trimmed)) {
      tag = Tag::kHeader;
      header_ = *section;
      headerText_.assign(line.data(), line.size());
    }
  }
  for (size_t i = 0; i + 1 < 5; ++i) tags_[i] = tags_[i + 1];
  tags_[4] = tag;
}

// The frames from `start` on that one event-log step writes.
LayoutFinder::Reading LayoutFinder::Read(size_t start) const {
  Reading reading;
  if (frames_[start].section != Section::kApplicationEvents) return reading;
  // Without WMI in its step, the event logs may hold the WMI block and then
  // the classic reader's; with it, one block.
  size_t blocksAllowed = machineSummary_ ? 2 : 1;
  size_t blocks = 0;
  Section expected = Section::kApplicationEvents;
  for (size_t at = start; at < frames_.size() && blocks < blocksAllowed; ++at) {
    const EventFrame& frame = frames_[at];
    if (frame.section != expected) break;
    if (expected == Section::kApplicationEvents) {
      if (blocks == 1 && !frame.afterFallback) break;
      if (frame.afterFallback) blocksAllowed = blocks + 1;
    }
    ++reading.frames;
    if (expected == Section::kSystemEvents) {
      ++blocks;
      reading.complete = true;
    }
    expected = NextOf(expected);
  }
  return reading;
}

// The last reading that takes every frame up to the report's end (the
// event logs are the last step, and what the PC wrote comes before them);
// failing that, the last complete reading, the frames after it being text
// of its System section. Without WMI in its step, a WMI block before the
// classic reader's is a second reading: the classic block holds the same
// events, and the other reading is named.
ReportLayout LayoutFinder::Finish() const {
  ReportLayout layout;
  std::optional<size_t> chosen;
  Reading chosenReading;
  for (size_t start = frames_.size(); start-- > 0;) {
    const Reading reading = Read(start);
    if (reading.frames > 0 && start + reading.frames == frames_.size()) {
      chosen = start;
      chosenReading = reading;
      break;
    }
  }
  if (!chosen)
    for (size_t start = frames_.size(); start-- > 0;) {
      const Reading reading = Read(start);
      if (reading.complete) {
        chosen = start;
        chosenReading = reading;
        break;
      }
    }
  if (!chosen) return layout;
  for (size_t at = *chosen; at < *chosen + chosenReading.frames; ++at)
    layout.eventFrames.push_back(frames_[at]);
  for (size_t start = 0; start < frames_.size(); ++start) {
    if (start >= *chosen && start < *chosen + chosenReading.frames) continue;
    const Reading reading = Read(start);
    if (reading.complete || (reading.frames > 0 && start + reading.frames == frames_.size())) {
      const auto quote = [](const EventFrame& frame) {
        return QuotedLine{frame.headerLine, frame.header, false, frame.header.size()};
      };
      layout.ambiguous = std::make_pair(quote(frames_[start]), quote(frames_[*chosen]));
      break;
    }
  }
  return layout;
}

}  // namespace triage

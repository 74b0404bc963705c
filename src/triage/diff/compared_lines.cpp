#include "triage/diff/compared_lines.h"

#include <algorithm>

#include "triage/layout/event_line.h"
#include "triage/layout/report_texts.h"
#include "triage/layout/text_match.h"

namespace triage {
namespace {

constexpr size_t Length(const char* text) { return std::char_traits<char>::length(text); }

// A block holds many lines (a report's lines are cut at kLineLimit bytes).
constexpr size_t kBlockBytes = 1 << 20;

enum class Kind { kNone, kWhole, kSteady, kEvents };

// How the comparison reads a section: the title block only for its date,
// the product's logs and the processes not at all, as they change on every
// run.
Kind KindOf(Section section) {
  switch (section) {
    case Section::kTitle:
    case Section::kProcesses:
    case Section::kProductLog:
    case Section::kLogFile2:
    case Section::kQuorraLog:
      return Kind::kNone;
    case Section::kFiles:
    case Section::kUsbControllers:
    case Section::kMediaDevices:
    case Section::kImagingDevices:
    case Section::kOtherDevices:
    case Section::kInstalledSoftware:
    case Section::kRuntimes:
      return Kind::kWhole;
    case Section::kApplicationEvents:
    case Section::kSetupEvents:
    case Section::kSystemEvents:
      return Kind::kEvents;
    default:
      return Kind::kSteady;
  }
}

}  // namespace

std::optional<std::string_view> Steady(std::string_view line) {
  for (const char* volatilePrefix :
       {kDateLinePrefix, kRamFreePrefix, kSwapFreePrefix, kCpuUsagePrefix, kCpuCurrentSpeedPrefix})
    if (StartsWith(line, volatilePrefix)) return std::nullopt;
  if (StartsWith(line, kDiskPrefix)) {
    const size_t free = line.find(kDiskFree);
    if (free != std::string_view::npos) return line.substr(0, free + Length(kMegabytes));
  }
  return line;
}

void ComparedLines::Open(Section section, const char* title) {
  section_ = section;
  header_ = true;
  if (section != Section::kTitle) titleDone_ = true;
  if (!Reached(title)) reached_.emplace_back(section, title);
  identityDone_ = identityDone_ || identity_.done(section);
}

void ComparedLines::Close() {
  if (section_ == Section::kTitle) titleDone_ = true;
}

const std::optional<std::string>* ComparedLines::EventsAfter() const {
  if (older_) return &older_->reportTime_;
  return titleDone_ ? &reportTime_ : nullptr;
}

// An event the new report lacks is named only when it is newer than the
// old report; one that is not can be left out of both sides alike, since
// the same text has the same time.
bool ComparedLines::Keeps(std::string_view line) const {
  switch (KindOf(section_)) {
    case Kind::kNone:
      return false;
    case Kind::kWhole:
      return true;
    case Kind::kSteady: {
      const std::optional<std::string_view> kept = Steady(line);
      return kept && !kept->empty();
    }
    case Kind::kEvents: {
      if (!EventSource(line)) return false;
      const std::optional<std::string>* after = EventsAfter();
      if (!after || !*after) return true;
      const std::optional<std::string> time = TimeKey(line);
      return !time || *time > **after;
    }
  }
  return false;
}

void ComparedLines::Line(const SectionLine& line) {
  if (!identityDone_) identity_.Feed(line.text, section_);
  if (section_ == Section::kTitle && !dateSeen_ && StartsWith(line.text, kDateLinePrefix)) {
    dateSeen_ = true;
    reportTime_ = TimeKey(line.text.substr(Length(kDateLinePrefix)));
  }
  if (header_) {
    header_ = false;
    return;
  }
  const std::string_view text = TrimRight(line.text);
  if (!Keeps(text)) return;
  if (blocks_.empty() || blockSize_ - blockUsed_ < text.size()) {
    blockSize_ = std::max(kBlockBytes, text.size());
    blocks_.push_back(std::make_unique<char[]>(blockSize_));
    blockUsed_ = 0;
  }
  char* const at = blocks_.back().get() + blockUsed_;
  std::copy(text.begin(), text.end(), at);
  blockUsed_ += text.size();
  kept_[section_].push_back({std::string_view(at, text.size()), line.number});
}

void ComparedLines::ForEach(Section section,
                            const std::function<void(const NumberedLine&)>& visit) const {
  const auto kept = kept_.find(section);
  if (kept == kept_.end()) return;
  for (const NumberedLine& line : kept->second) visit(line);
}

Lines ComparedLines::LinesOf(Section section) const {
  Lines lines;
  ForEach(section, [&](const NumberedLine& line) { lines.push_back(line); });
  return lines;
}

bool ComparedLines::Reached(Section section) const {
  return std::any_of(reached_.begin(), reached_.end(),
                     [&](const auto& reached) { return reached.first == section; });
}

bool ComparedLines::Reached(const std::string& title) const {
  return std::any_of(reached_.begin(), reached_.end(),
                     [&](const auto& reached) { return reached.second == title; });
}

PcIdentity ComparedLines::Identity() const {
  PcIdentityReader reader = identity_;
  return reader.Take();
}

}  // namespace triage

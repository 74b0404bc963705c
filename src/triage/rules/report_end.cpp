#include "triage/rules/report_end.h"

#include "triage/finding/finding_codes.h"
#include "triage/layout/report_steps.h"
#include "triage/layout/text_match.h"

namespace triage {
namespace {

// The line that only a complete section of this kind has.
bool IsClosingMarker(Section section, std::string_view line) {
  switch (section) {
    case Section::kTitle:
      return StartsWith(line, kDateLinePrefix);
    case Section::kOperatingSystem:
      return StartsWith(line, kCpuLinePrefix);
    case Section::kMemory:
      return StartsWith(line, kSwapFreePrefix);
    case Section::kDirectories:
      return StartsWith(line, kWorkingDirectoryPrefix);
    case Section::kFourD:
      return StartsWith(line, kFourDPrefix);
    default:
      return false;
  }
}

}  // namespace

void ReportEnd::Opened(const ScanLine& header) {
  section_ = header.section;
  title_ = header.title;
  last_ = header.Quote();
  headerOnly_ = true;
  lastEmpty_ = false;
  trailingEmpty_ = 0;
  dashLines_ = 0;
  marker_ = false;
  runningSeen_ = false;
  dumpsSeen_ = false;
  lastIsFigures_ = false;
}

void ReportEnd::Feed(const ScanLine& line) {
  if (!last_) last_.emplace();
  line.QuoteInto(*last_);
  headerOnly_ = false;
  const std::string_view trimmed = TrimRight(line.text);
  lastEmpty_ = trimmed.empty();
  trailingEmpty_ = lastEmpty_ ? trailingEmpty_ + 1 : 0;
  if (IsClosingMarker(section_, line.text)) marker_ = true;
  if (section_ == Section::kDirectories &&
      (trimmed == kSoftwareRunning || trimmed == kSoftwareNotRunning))
    runningSeen_ = true;
  if (section_ == Section::kFiles) {
    if (trimmed == kFilesGroupLine) ++dashLines_;
    if (StartsWith(line.text, kDumpFolderPrefix)) dumpsSeen_ = true;
  }
  if (section_ == Section::kProcesses && !lastEmpty_)
    lastIsFigures_ = StartsWith(line.text, kProcessFiguresPrefix);
  if (trimmed == kApplicationLogFailed || trimmed == kSystemLogFailed) failedToOpen_ = true;
}

bool ReportEnd::Complete() const {
  if (headerOnly_) return false;
  switch (section_) {
    case Section::kTitle:
    case Section::kOperatingSystem:
    case Section::kMemory:
    case Section::kDirectories:
    case Section::kFourD:
      return marker_;
    // Listings close with an empty line.
    case Section::kLogicalDisks:
    case Section::kUsbControllers:
    case Section::kMediaDevices:
    case Section::kImagingDevices:
    case Section::kOtherDevices:
    case Section::kRegistryClasses:
      return lastEmpty_;
    // The drivers part between its two "---" lines, the entries, and the
    // dump listings or, without any, the empty lines that stand for them.
    case Section::kFiles:
      return dashLines_ >= 2 && lastEmpty_ && (dumpsSeen_ || trailingEmpty_ >= 4);
    // Every process has its figures line.
    case Section::kProcesses:
      return lastIsFigures_ || lastEmpty_;
    default:
      return true;
  }
}

void ReportEnd::Finish(bool endedWithLineEnd, bool expectClassic, bool classicSeen,
                       FindingList& findings) const {
  if (!last_) return;
  const bool eventLogs = section_ >= Section::kApplicationEvents;
  std::string message;
  if (eventLogs) {
    const bool done = section_ == Section::kSystemEvents && endedWithLineEnd &&
                      (!expectClassic || classicSeen);
    if (done || (failedToOpen_ && endedWithLineEnd)) return;
    message = "The report is cut off in " + std::string(title_) + ": step " +
              std::to_string(kEventLogStep) + " of " + std::to_string(kGatheringSteps) + " (" +
              StepName(kEventLogStep) + ") did not complete.";
  } else if (!endedWithLineEnd || !Complete()) {
    const int step = StepOf(section_);
    message = "The report is cut off inside " + std::string(title_) + ": step " +
              std::to_string(step) + " of " + std::to_string(kGatheringSteps) + " (" +
              StepName(step) + ") did not complete" +
              (endedWithLineEnd ? "." : ", its last line is cut mid-line.");
  } else {
    int step = StepOf(section_) + 1;
    if (section_ == Section::kDirectories && runningSeen_) step = kRunningSoftwareStep + 1;
    message = "The report stops after " + std::string(title_) + ": step " + std::to_string(step) +
              " of " + std::to_string(kGatheringSteps) + " (" + StepName(step) + ")";
    // The product's log files may be none: the event logs' step may as well
    // be the one that failed.
    if (step == kProductLogStep)
      message += " or step " + std::to_string(kEventLogStep) + " (" + StepName(kEventLogStep) + ")";
    message += " did not complete.";
  }
  findings.Add(codes::kReportCut, Severity::kCritical, title_, std::move(message), {*last_});
}

}  // namespace triage

#include "triage/report_scanner.h"

#include <algorithm>
#include <utility>

#include "triage/event_line.h"
#include "triage/report_texts.h"

namespace triage {
namespace {

constexpr size_t kModulesPerEvent = 32;

std::string Lowered(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

}  // namespace

const char* SeverityName(Severity severity) {
  switch (severity) {
    case Severity::kCritical:
      return "critical";
    case Severity::kWarning:
      return "warning";
    case Severity::kInfo:
      return "info";
  }
  return "info";
}

void ReportScanner::Add(Severity severity, std::string message, std::vector<QuotedLine> lines) {
  findings_.push_back(Finding{severity, std::move(message), std::move(lines)});
}

QuotedLine ReportScanner::Here(std::string_view line) const {
  return QuotedLine{lineNumber_, std::string(line)};
}

QuotedLine ReportScanner::Above() const { return QuotedLine{lineNumber_ - 1, above_}; }

void ReportScanner::Feed(std::string_view line) {
  ++lineNumber_;
  std::swap(above_, line_);
  line_.assign(line.data(), line.size());
  if (!titleSeen_ && StartsWith(line, kReportTitlePrefix)) titleSeen_ = true;

  if (const SectionStart* opened = tracker_.Open(line)) {
    LeaveSection();
    if (opened->section >= Section::kApplicationEvents) eventLogsSeen_ = true;
    if (opened->section == Section::kProcesses) processesHeader_ = Here(line);
    if (opened->section == Section::kMachineSummary) FixedLines(line);
    return;
  }
  if (tracker_.classicFallbackCompleted())
    Add(Severity::kWarning, "WMI was not available: the event logs were read without it.",
        {Above(), Here(line)});

  FixedLines(line);
  switch (tracker_.current()) {
    case Section::kTitle:
      Title(line);
      break;
    case Section::kOperatingSystem:
      if (StartsWith(line, kOsBuildPrefix)) Add(Severity::kInfo, "Operating system.", {Here(line)});
      break;
    case Section::kDirectories:
      if (Matches(line, kSoftwareRunning, Match::kWholeLine))
        Add(Severity::kInfo, "The scanning software was running while the report was made.",
            {Here(line)});
      else if (Matches(line, kSoftwareNotRunning, Match::kWholeLine))
        Add(Severity::kInfo, "The scanning software was not running.", {Here(line)});
      break;
    case Section::kLogicalDisks:
      Disk(line);
      break;
    case Section::kMemory:
      Memory(line);
      break;
    case Section::kUsbControllers:
    case Section::kMediaDevices:
    case Section::kImagingDevices:
    case Section::kOtherDevices:
      DeviceLine(line);
      break;
    case Section::kFiles:
      FilesLine(line);
      break;
    case Section::kInstalledSoftware:
      SoftwareLine(line);
      break;
    case Section::kProcesses:
      ProcessLine(line);
      break;
    case Section::kFourD:
      FourDLine(line);
      break;
    case Section::kApplicationEvents:
      ApplicationEventLine(line);
      break;
    case Section::kSystemEvents:
      SystemEventLine(line);
      break;
    default:
      break;
  }
}

void ReportScanner::FixedLines(std::string_view line) {
  const Section section = tracker_.current();
  for (const FixedLine& fixed : kFixedLines) {
    if (fixed.section != section || !Matches(line, fixed.text, fixed.match)) continue;
    std::vector<QuotedLine> lines;
    if (fixed.withLineAbove) lines.push_back(Above());
    lines.push_back(Here(line));
    Add(fixed.severity, fixed.meaning, std::move(lines));
  }
}

void ReportScanner::Title(std::string_view line) {
  if (reportDate_ || !StartsWith(line, kDateLinePrefix)) return;
  reportDate_ = ParseDayStamp(line.substr(std::char_traits<char>::length(kDateLinePrefix)));
}

void ReportScanner::Disk(std::string_view line) {
  if (!StartsWith(line, kDiskPrefix)) return;
  const size_t sizeAt = line.find(kDiskSize);
  const size_t freeAt = line.find(kDiskFree);
  if (sizeAt == std::string_view::npos || freeAt == std::string_view::npos) return;
  const auto size = LeadingNumber(line.substr(sizeAt + std::char_traits<char>::length(kDiskSize)));
  const auto free = LeadingNumber(line.substr(freeAt + std::char_traits<char>::length(kDiskFree)));
  if (!size || !free || *size <= 0) return;
  if (*free < kLowDiskMegabytes || *free * 100 < *size * kLowDiskPercent) {
    const size_t rootAt = std::char_traits<char>::length(kDiskPrefix);
    const std::string drive(Trim(line.substr(rootAt, sizeAt > rootAt ? sizeAt - rootAt : 0)));
    Add(Severity::kWarning,
        "Drive " + drive + " has little free space: " + std::to_string(*free) + " MB of " +
            std::to_string(*size) + " MB.",
        {Here(line)});
  }
}

void ReportScanner::Memory(std::string_view line) {
  if (!StartsWith(line, kRamTotalPrefix)) return;
  const auto total = LeadingNumber(line.substr(std::char_traits<char>::length(kRamTotalPrefix)));
  if (total && *total < kLowRamMegabytes)
    Add(Severity::kWarning, "Less than 4 GB of RAM.", {Here(line)});
}

void ReportScanner::DeviceLine(std::string_view line) {
  if (StartsWith(line, kDeviceProblemPrefix))
    Add(Severity::kCritical, "A device has a problem code.", {Above(), Here(line)});
}

void ReportScanner::FilesLine(std::string_view line) {
  if (dump_) {
    if (!dump_->inAnalysis) {
      if (TrimRight(line) == kDumpAnalysisSeparator) {
        dump_->inAnalysis = true;
        return;
      }
      FlushDump();
    } else if (TrimRight(line) == kDumpAnalysisSeparator) {
      FlushDump();
      return;
    } else {
      if (dump_->lines.size() <= static_cast<size_t>(kDumpAnalysisLines) && !Trim(line).empty())
        dump_->lines.push_back(Here(line));
      return;
    }
  }
  if (StartsWith(line, kDumpFolderPrefix)) return;
  if (!StartsWith(line, kDumpFilePrefix) || !reportDate_) return;
  const size_t timeAt = line.rfind(kDumpTimeSeparator);
  if (timeAt == std::string_view::npos) return;
  const auto created =
      ParseDayStamp(line.substr(timeAt + std::char_traits<char>::length(kDumpTimeSeparator)));
  if (!created) return;
  const long long age = DayDistance(*reportDate_, *created);
  if (age >= kRecentDumpDays) return;
  dump_ = PendingDump{{Here(line)}, age, false};
}

void ReportScanner::FlushDump() {
  if (!dump_) return;
  Add(Severity::kCritical,
      "Crash dump of the last 30 days (" + std::to_string(dump_->age) +
          " days before the report).",
      std::move(dump_->lines));
  dump_.reset();
}

void ReportScanner::SoftwareLine(std::string_view line) {
  if (line.find(kProductName) != std::string_view::npos)
    Add(Severity::kInfo, "The product's version and install date.", {Here(line)});
}

void ReportScanner::ProcessLine(std::string_view line) {
  if (StartsWith(line, kProcessFiguresPrefix))
    ++processFigureLines_;
  else if (!Trim(line).empty())
    ++processOtherLines_;
}

void ReportScanner::FourDLine(std::string_view line) {
  if (!StartsWith(line, kFourDPrefix)) return;
  if (Trim(line.substr(std::char_traits<char>::length(kFourDPrefix))) != kFourDClean)
    Add(Severity::kWarning, "The PC does not meet the 4D rendering requirements.", {Here(line)});
}

void ReportScanner::ApplicationEventLine(std::string_view line) {
  if (TrimRight(line) == kSeparatorLine) {
    FlushEvent();
    return;
  }
  if (EventSource(line)) {
    FlushEvent();
    event_ = PendingEvent{Here(line), std::nullopt, {}};
    if (ContainsIgnoringCase(line, kProductExecutable)) event_->naming = event_->first;
    return;
  }
  if (!event_) return;
  if (!event_->naming) {
    if (ContainsIgnoringCase(line, kProductExecutable)) event_->naming = Here(line);
    return;
  }
  if (StartsWith(Trim(line), kModuleFilePrefix) && event_->modules.size() < kModulesPerEvent)
    event_->modules.push_back(Here(line));
}

void ReportScanner::FlushEvent() {
  if (!event_) return;
  if (event_->naming) {
    std::vector<QuotedLine> lines{event_->first};
    if (event_->naming->number != event_->first.number) lines.push_back(*event_->naming);
    for (QuotedLine& module : event_->modules) lines.push_back(std::move(module));
    Add(Severity::kCritical,
        "An Application event names the product's executable (a crash or hang of the product).",
        std::move(lines));
  }
  event_.reset();
}

void ReportScanner::SystemEventLine(std::string_view line) {
  const auto source = EventSource(line);
  if (!source || source->empty()) return;
  const std::string lower = Lowered(*source);
  if (std::find(kSystemKeepSources.begin(), kSystemKeepSources.end(), lower) !=
      kSystemKeepSources.end())
    return;
  DriverEvents& events = driverEvents_[std::string(*source)];
  if (events.count++ == 0) events.first = Here(line);
}

void ReportScanner::LeaveSection() {
  FlushEvent();
  FlushDump();
}

void ReportScanner::EarlyEnd(bool endedWithLineEnd) {
  const std::string last = tracker_.currentTitle();
  std::vector<QuotedLine> lines{QuotedLine{lineNumber_, line_}};
  if (!endedWithLineEnd) {
    Add(Severity::kCritical,
        std::string("The report ends without its final line end: it was cut off") +
            (eventLogsSeen_ ? "" : " before the event-log sections") +
            ". Last section reached: " + last + ".",
        std::move(lines));
    return;
  }
  if (eventLogsSeen_) return;
  if (tracker_.order() >= kLateSectionsOrder) {
    Add(Severity::kCritical,
        "No event-log section follows the product-log step: either the last gathering step "
        "failed or the event logs could not be read. Last section reached: " +
            last + ".",
        std::move(lines));
    return;
  }
  Add(Severity::kCritical,
      "The report ends before the event-log sections: the gathering stopped in the step "
      "after the last section reached, " +
          last + ".",
      std::move(lines));
}

std::vector<Finding> ReportScanner::Finish(bool endedWithLineEnd) {
  LeaveSection();
  if (processesHeader_) {
    const uint64_t count = processFigureLines_ > 0 ? processFigureLines_ : processOtherLines_;
    Add(Severity::kInfo, std::to_string(count) + " running processes.", {*processesHeader_});
  }
  for (auto& [source, events] : driverEvents_)
    Add(Severity::kInfo,
        "Scanner driver " + source + ": " + std::to_string(events.count) +
            " System event(s) of the scanner model's driver.",
        {events.first});
  EarlyEnd(endedWithLineEnd);

  std::stable_sort(findings_.begin(), findings_.end(), [](const Finding& a, const Finding& b) {
    if (a.severity != b.severity) return a.severity < b.severity;
    return a.lines.front().number < b.lines.front().number;
  });
  return std::move(findings_);
}

}  // namespace triage

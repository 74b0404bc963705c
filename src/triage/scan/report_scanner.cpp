#include "triage/scan/report_scanner.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "triage/finding/finding_codes.h"
#include "triage/layout/report_steps.h"
#include "triage/layout/report_texts.h"
#include "triage/records/disk_record.h"
#include "triage/records/os_record.h"
#include "triage/records/process_record.h"
#include "triage/records/software_record.h"

namespace triage {
namespace {

constexpr size_t Length(const char* text) { return std::char_traits<char>::length(text); }

// Figures beyond these are no disk's: the report holds what the PC said,
// and a figure that big is damage, not a finding.
constexpr long long kPlausibleMegabytes = 1LL << 40;  // a million terabytes
constexpr long long kSmallDriveMegabytes = 100 * 1024;

}  // namespace

ReportScanner::ReportScanner(const ReportLayout& layout) : layout_(layout), tracker_(layout) {}

void ReportScanner::Add(const char* code, Severity severity, std::string message,
                        std::vector<QuotedLine> lines, FindingFacts facts) {
  findings_.Add(code, severity, line_.title, std::move(message), std::move(lines),
                std::move(facts));
}

void ReportScanner::Feed(std::string_view line, bool cut, uint64_t length) {
  ++lineNumber_;
  if (!titleSeen_ && StartsWith(line, kReportTitlePrefix)) titleSeen_ = true;
  const SectionStart* opened = tracker_.Open(lineNumber_, line);
  line_ = ScanLine{lineNumber_, line, cut, length, tracker_.current(), tracker_.currentTitle()};
  if (opened) {
    Opened(line_);
    return;
  }
  end_.Feed(line_);
  FixedLines(line_);
  devices_.Feed(line_);
  install_.Feed(line_);
  uac_.Feed(line_);
  events_.Feed(line_);
  switch (line_.section) {
    case Section::kTitle:
      Title(line_);
      break;
    case Section::kOperatingSystem:
      if (const auto os = ParseOsBuildLine(line)) {
        // "OS build: Windows 10;   Product name: Windows 10 Pro"
        const std::string family(os->family);
        const std::string name(os->productName);
        std::string message = "Operating system: " + (name.empty() ? family : name);
        if (!name.empty() && !family.empty() && name != family) message += " (" + family + ")";
        Add(codes::kOsVersion, Severity::kInfo, message + ".", {line_.Quote()});
      }
      break;
    case Section::kDirectories:
      if (Matches(line, kSoftwareRunning, Match::kWholeLine))
        Add(codes::kSoftwareRunning, Severity::kInfo,
            "The scanning software was running while the report was made.", {line_.Quote()});
      else if (Matches(line, kSoftwareNotRunning, Match::kWholeLine))
        Add(codes::kSoftwareRunning, Severity::kInfo, "The scanning software was not running.",
            {line_.Quote()});
      break;
    case Section::kLogicalDisks:
      Disk(line_);
      break;
    case Section::kMemory:
      Memory(line_);
      break;
    case Section::kFiles:
      dumps_.Feed(line_, reportDate_, findings_);
      break;
    case Section::kInstalledSoftware:
      ProductLine(line_);
      break;
    case Section::kProcesses:
      ProcessLine(line_);
      break;
    case Section::kFourD:
      FourDLine(line_);
      break;
    case Section::kProductLog:
    case Section::kLogFile2:
    case Section::kQuorraLog:
      // The fall-back's warning stands after the WMI event logs, if any, or
      // after the product's logs.
    case Section::kSystemEvents:
      if (Matches(line, kClassicFallbackLine1, Match::kWholeLine)) fallbackLine_ = line_.Quote();
      break;
    default:
      break;
  }
}

void ReportScanner::Opened(const ScanLine& header) {
  dumps_.Flush(findings_);
  events_.Flush();
  end_.Opened(header);
  devices_.Feed(header);
  if (header.section == Section::kProcesses) processesHeader_ = header.Quote();
  if (header.section == Section::kMachineSummary) {
    machineSummary_ = true;
    FixedLines(header);
  }
  const EventFrame* frame = tracker_.frame();
  if (frame && frame->headerLine == header.number && frame->afterFallback) {
    classicSeen_ = true;
    std::vector<QuotedLine> lines;
    if (fallbackLine_) lines.push_back(*fallbackLine_);
    lines.push_back(header.Quote());
    Add(codes::kWmiUnavailable, Severity::kWarning,
        "WMI was not available: the event logs were read without it.", std::move(lines));
  }
}

void ReportScanner::FixedLines(const ScanLine& line) {
  if (!fixedOf_ || *fixedOf_ != line.section) {
    fixedOf_ = line.section;
    sectionFixed_.clear();
    for (const FixedLine& fixed : kFixedLines)
      if (fixed.section == line.section) sectionFixed_.push_back({&fixed, fixed.text});
  }
  for (const auto& [entry, text] : sectionFixed_) {
    const FixedLine& fixed = *entry;
    if (!Matches(line.text, text, fixed.match)) continue;
    if (fixed.once)
      findings_.AddOnce(fixed.code, fixed.severity, line.title, fixed.meaning, line.Quote());
    else
      Add(fixed.code, fixed.severity, fixed.meaning, {line.Quote()});
  }
}

void ReportScanner::Title(const ScanLine& line) {
  if (reportDate_ || !StartsWith(line.text, kDateLinePrefix)) return;
  reportDate_ = ParseDayStamp(line.text.substr(Length(kDateLinePrefix)));
}

void ReportScanner::Disk(const ScanLine& line) {
  const std::optional<DiskRecord> disk = ParseDiskLine(line.text);
  if (!disk) return;
  const long long size = disk->sizeMegabytes;
  const long long free = disk->freeMegabytes;
  if (size <= 0 || free < 0 || size > kPlausibleMegabytes || free > size) return;
  // Below 2 GB free, or below 10 % on a drive of less than 100 GB. The
  // figures are bounded above, so the products cannot overflow.
  const bool low = free < kLowDiskMegabytes ||
                   (size < kSmallDriveMegabytes && free * 100 < size * kLowDiskPercent);
  if (!low) return;
  // Below 1 GB free, or below 2 % on a drive of less than 100 GB.
  const bool critical =
      free < kCriticalDiskMegabytes ||
      (size < kSmallDriveMegabytes && free * 100 < size * kCriticalDiskPercent);
  const std::string drive(disk->drive);
  FindingFacts facts;
  facts.path = drive;
  Add(codes::kDiskLow, critical ? Severity::kCritical : Severity::kWarning,
      "Drive " + drive + (critical ? " is nearly full: " : " has little free space: ") +
          std::to_string(free) + " MB of " + std::to_string(size) + " MB free" +
          (critical ? ": studies cannot be recorded, and Windows updates and crash dumps fail "
                      "there."
                    : "."),
      {line.Quote()}, std::move(facts));
}

// "name  ; Version: v ; Install date: d", the parts after the name each
// there or not.
void ReportScanner::ProductLine(const ScanLine& line) {
  if (line.text.find(kProductName) == std::string_view::npos) return;
  const std::optional<SoftwareRecord> software = ParseSoftwareLine(line.text);
  if (!software) return;
  std::string message = "The product " + std::string(software->name);
  if (software->hasVersion)
    message += software->version.empty() ? ", version not known"
                                         : ", version " + std::string(software->version);
  if (!software->installDate.empty()) message += ", installed " + std::string(software->installDate);
  Add(codes::kProductVersion, Severity::kInfo, message + ".", {line.Quote()});
}

void ReportScanner::Memory(const ScanLine& line) {
  const std::optional<long long> total = ParseRamTotal(line.text);
  if (total && *total >= 0 && *total < kLowRamMegabytes)
    Add(codes::kMemoryLow, Severity::kWarning, "Less than 4 GB of RAM.", {line.Quote()});
}

void ReportScanner::ProcessLine(const ScanLine& line) {
  const auto record = ParseProcessLine(line.text);
  if (!record) return;
  if (record->figures)
    ++processFigureLines_;
  else
    ++processOtherLines_;
}

void ReportScanner::FourDLine(const ScanLine& line) {
  if (!StartsWith(line.text, kFourDPrefix)) return;
  const std::string_view verdict = Trim(line.text.substr(Length(kFourDPrefix)));
  if (verdict == kFourDClean) return;
  if (StartsWith(verdict, kFourDCannotLoad) || StartsWith(verdict, kFourDNoEntry))
    Add(codes::kFourDUnavailable, Severity::kWarning,
        "The 4D check could not run (" + std::string(verdict) +
            "): whether the PC meets the 4D rendering requirements is not known.",
        {line.Quote()});
  else
    Add(codes::kFourDRequirements, Severity::kWarning,
        "The PC does not meet the 4D rendering requirements.", {line.Quote()});
}

std::vector<Finding> ReportScanner::Finish(bool endedWithLineEnd) {
  dumps_.Flush(findings_);
  events_.Finish(findings_);
  install_.Finish(findings_);
  uac_.Finish(findings_);
  devices_.Finish(tracker_.order() > 14, findings_);
  if (processesHeader_) {
    const uint64_t count = processFigureLines_ > 0 ? processFigureLines_ : processOtherLines_;
    findings_.Add(codes::kProcesses, Severity::kInfo, SectionTitle(Section::kProcesses),
                  std::to_string(count) + " running processes.", {*processesHeader_});
  }
  if (layout_.ambiguous)
    findings_.Add(codes::kReportAmbiguousSections, Severity::kWarning, tracker_.currentTitle(),
                  "Two lines could open the event logs: line " +
                      std::to_string(layout_.ambiguous->first.number) + " and line " +
                      std::to_string(layout_.ambiguous->second.number) +
                      "; the event logs are read from line " +
                      std::to_string(layout_.ambiguous->second.number) +
                      " (text quoted from the PC may imitate a section).",
                  {layout_.ambiguous->first, layout_.ambiguous->second});
  end_.Finish(endedWithLineEnd, machineSummary_, classicSeen_, findings_);
  return findings_.Take();
}

}  // namespace triage

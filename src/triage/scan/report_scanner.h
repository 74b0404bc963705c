// Reads a report line by line and collects what support must look at. It
// keeps the findings and a few lines of what it is reading (an event, a
// dump, a device), never the report.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "triage/rules/device_rules.h"
#include "triage/rules/dump_rules.h"
#include "triage/rules/event_rules.h"
#include "triage/finding/finding_list.h"
#include "triage/rules/install_rules.h"
#include "triage/rules/uac_rule.h"
#include "triage/rules/report_end.h"
#include "triage/layout/report_layout.h"
#include "triage/layout/section_tracker.h"
#include "triage/layout/text_match.h"

namespace triage {

class ReportScanner {
 public:
  explicit ReportScanner(const ReportLayout& layout);

  void Feed(std::string_view line, bool cut, uint64_t length);
  // The findings, critical first, each group in report order.
  std::vector<Finding> Finish(bool endedWithLineEnd);

  // No title in the first lines: this is not a diagsnap report.
  bool notAReport() const { return !titleSeen_ && lineNumber_ >= kTitleSearchLines; }
  bool titleSeen() const { return titleSeen_; }

 private:
  void Add(const char* code, Severity severity, std::string message,
           std::vector<QuotedLine> lines, FindingFacts facts = {});
  void Opened(const ScanLine& header);
  void FixedLines(const ScanLine& line);
  void Title(const ScanLine& line);
  void Disk(const ScanLine& line);
  void Memory(const ScanLine& line);
  void ProductLine(const ScanLine& line);
  void ProcessLine(const ScanLine& line);
  void FourDLine(const ScanLine& line);

  const ReportLayout& layout_;
  SectionTracker tracker_;
  uint64_t lineNumber_ = 0;
  ScanLine line_;
  bool titleSeen_ = false;
  std::optional<DayStamp> reportDate_;
  std::optional<QuotedLine> fallbackLine_;  // the warning before the classic event logs
  bool classicSeen_ = false;
  bool machineSummary_ = false;  // WMI failed in its step
  uint64_t processFigureLines_ = 0;
  uint64_t processOtherLines_ = 0;
  std::optional<QuotedLine> processesHeader_;
  DeviceRules devices_;
  DumpRules dumps_;
  EventRules events_;
  InstallRules install_;
  UacRule uac_;
  ReportEnd end_;
  // The fixed lines of the section last read: each line is compared with
  // its own section's only.
  std::optional<Section> fixedOf_;
  std::vector<std::pair<const FixedLine*, std::string_view>> sectionFixed_;
  FindingList findings_;
};

}  // namespace triage

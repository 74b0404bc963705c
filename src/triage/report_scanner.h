// Reads a report line by line and collects what support must look at. It
// keeps the findings and a few lines of the one event or dump it is reading,
// never the report.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "triage/finding.h"
#include "triage/section_tracker.h"
#include "triage/text_match.h"

namespace triage {

class ReportScanner {
 public:
  void Feed(std::string_view line);
  // The findings, critical first, each group in report order.
  std::vector<Finding> Finish(bool endedWithLineEnd);

  // No title in the first lines: this is not a diagsnap report.
  bool notAReport() const { return !titleSeen_ && lineNumber_ >= kTitleSearchLines; }
  bool titleSeen() const { return titleSeen_; }
  uint64_t lineNumber() const { return lineNumber_; }

 private:
  struct PendingEvent {
    QuotedLine first;
    std::optional<QuotedLine> naming;  // the line that names the product
    std::vector<QuotedLine> modules;
  };
  struct PendingDump {
    std::vector<QuotedLine> lines;
    long long age = 0;
    bool inAnalysis = false;
  };
  struct DriverEvents {
    QuotedLine first;
    int count = 0;
  };

  void Add(Severity severity, std::string message, std::vector<QuotedLine> lines);
  QuotedLine Here(std::string_view line) const;
  QuotedLine Above() const;
  void LeaveSection();
  void FixedLines(std::string_view line);
  void Title(std::string_view line);
  void Disk(std::string_view line);
  void Memory(std::string_view line);
  void DeviceLine(std::string_view line);
  void FilesLine(std::string_view line);
  void SoftwareLine(std::string_view line);
  void ProcessLine(std::string_view line);
  void FourDLine(std::string_view line);
  void ApplicationEventLine(std::string_view line);
  void SystemEventLine(std::string_view line);
  void FlushEvent();
  void FlushDump();
  void EarlyEnd(bool endedWithLineEnd);

  SectionTracker tracker_;
  uint64_t lineNumber_ = 0;
  std::string line_;   // the line being read
  std::string above_;  // the one before it
  bool titleSeen_ = false;
  std::optional<DayStamp> reportDate_;
  bool eventLogsSeen_ = false;
  std::optional<PendingEvent> event_;
  std::optional<PendingDump> dump_;
  uint64_t processFigureLines_ = 0;
  uint64_t processOtherLines_ = 0;
  std::optional<QuotedLine> processesHeader_;
  std::map<std::string, DriverEvents> driverEvents_;
  std::vector<Finding> findings_;
};

}  // namespace triage

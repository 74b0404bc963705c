// Crash dumps of the last 30 days in the files section, with the lines of
// their analysis that name the fault. A kernel dump or a dump of one of the
// product's programs is critical; another program's dump is information.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "triage/finding/finding_list.h"
#include "triage/rules/scan_line.h"
#include "triage/layout/text_match.h"

namespace triage {

class DumpRules {
 public:
  void Feed(const ScanLine& line, const std::optional<DayStamp>& reportDate,
            FindingList& findings);
  // The section ended.
  void Flush(FindingList& findings);

 private:
  struct Dump {
    std::vector<QuotedLine> lines;  // the listing line, then the fault's lines
    std::string name;
    std::string fault;  // the bugcheck code or the top frame
    long long daysBefore = 0;
    bool kernel = false;
    bool inAnalysis = false;
    size_t frames = 0;
    std::string title;
  };
  void AnalysisLine(const ScanLine& line);

  bool kernelFolder_ = false;
  std::optional<Dump> dump_;
};

}  // namespace triage

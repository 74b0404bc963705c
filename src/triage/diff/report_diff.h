// What changed between two reports of one PC: the findings that are new in
// the newer report and those that are gone, then section by section (file
// versions, sizes and MD5 digests, devices and problem codes, installed
// software, events written since the old report), leaving out what changes
// on every run (dates and times, free memory and disk space, process
// figures). Linear in the reports' lengths.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "triage/scan/triage.h"

namespace triage {

struct Change {
  std::string section;  // the section's title
  std::string kind;     // "added", "removed", "changed", "new event"
  std::string text;
  uint64_t oldLine = 0;  // 0: not in the old report
  uint64_t newLine = 0;  // 0: not in the new report
};

struct ReportDiff {
  // A report that is cut off, said first: "old" or "new" and its finding.
  std::vector<std::pair<std::string, Finding>> truncated;
  std::vector<Finding> newFindings;
  std::vector<Finding> goneFindings;
  std::vector<Change> changes;
  bool differs() const { return !newFindings.empty() || !goneFindings.empty() || !changes.empty(); }
};

ReportDiff DiffReports(const TriageResult& before, const TriageResult& after);

}  // namespace triage

// What changed between two reports of one PC: the findings that are new in
// the newer report and those that are gone, then section by section (file
// versions, sizes and MD5 digests, devices and problem codes, installed
// software, events written since the old report), leaving out what changes
// on every run (dates and times, free memory and disk space, process
// figures). Linear in the reports' lengths.
#pragma once

#include <cstdint>
#include <functional>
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

// A finding of both reports whose count grew: the new report's finding.
struct GrownFinding {
  Finding finding;
  uint64_t oldCount = 0;
  uint64_t newCount = 0;
};

// What the comparison is of: each report's PC (its MAC addresses, or
// "unidentified") and date (empty when missing).
struct ComparedReports {
  std::string oldPc;
  std::string newPc;
  std::string oldDate;
  std::string newDate;
  // Both PCs are known and share no network adapter.
  bool differentPcs = false;
  // The old report was made after the new one.
  bool oldIsNewer = false;
};

struct ReportDiff {
  ComparedReports compared;
  // A report that is cut off, said first: "old" or "new" and its finding.
  std::vector<std::pair<std::string, Finding>> truncated;
  std::vector<Finding> newFindings;
  std::vector<Finding> goneFindings;
  std::vector<GrownFinding> grownFindings;
  std::vector<Change> changes;
  bool differs() const {
    return !newFindings.empty() || !goneFindings.empty() || !grownFindings.empty() ||
           !changes.empty();
  }
};

class ComparedLines;

// The reports' findings and what the comparison kept of each as it was read
// (compared_lines.h).
ReportDiff DiffReports(const TriageResult& before, const ComparedLines& beforeLines,
                       const TriageResult& after, const ComparedLines& afterLines);
// Reports read with their sections.
ReportDiff DiffReports(const TriageResult& before, const TriageResult& after);

// The same in steps, so that the event logs' changes, which may be most of
// a report, need not be held: what is compared and the findings; the
// changes of the sections before the event logs; then the event logs',
// each handed to `out` as it is found (which returns false to stop).
ReportDiff DiffFindings(const TriageResult& before, const ComparedLines& beforeLines,
                        const TriageResult& after, const ComparedLines& afterLines);
std::vector<Change> DiffSectionsBeforeEventLogs(const ReportDiff& findings,
                                                const ComparedLines& beforeLines,
                                                const ComparedLines& afterLines);
using ChangeOut = std::function<bool(Change&&)>;
void DiffEventLogs(const ReportDiff& findings, const ComparedLines& beforeLines,
                   const ComparedLines& afterLines, const ChangeOut& out);

}  // namespace triage

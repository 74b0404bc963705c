// What changed between two reports of one PC, section by section, leaving
// out what changes on every run (dates and times, free memory and disk space,
// process figures).
#pragma once

#include <string>
#include <vector>

#include "triage/report_sections.h"

namespace triage {

struct Change {
  std::string section;  // the section's title
  std::string kind;     // "added", "removed", "changed", "new event"
  std::string text;
};

std::vector<Change> DiffReports(const std::vector<ReportSection>& before,
                                const std::vector<ReportSection>& after);

}  // namespace triage

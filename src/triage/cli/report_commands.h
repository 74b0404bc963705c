// The plain triage of reports and the comparison of two (--diff).
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "triage/input/code_page.h"

namespace triage {

// Each report is read and printed before the next; a report that cannot be
// read is said and the others are still triaged.
int TriageReports(const std::vector<std::string>& reports, bool json, bool withSections,
                  const CodePage& codePage, bool colour, std::ostream& out, std::ostream& err);

int CompareReports(const std::string& before, const std::string& after, bool json,
                   const CodePage& codePage, std::ostream& out, std::ostream& err);

}  // namespace triage

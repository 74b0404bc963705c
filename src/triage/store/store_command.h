// The store of reports: --store adds reports, --history reads a PC's.
// Builds without SQLite say the option is not in them.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "triage/input/code_page.h"

namespace triage {

// Report texts go to the store as UTF-8, converted from `codePage`.
int StoreReports(const std::string& storePath, const std::vector<std::string>& reports,
                 const CodePage& codePage, std::ostream& out, std::ostream& err);
int PrintHistory(const std::string& storePath, const std::string& pc, std::ostream& out,
                 std::ostream& err);

}  // namespace triage

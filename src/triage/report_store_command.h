// The store of reports: --store adds reports, --history reads a PC's.
// Builds without SQLite say the option is not in them.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace triage {

int StoreReports(const std::string& storePath, const std::vector<std::string>& reports,
                 std::ostream& out, std::ostream& err);
int PrintHistory(const std::string& storePath, const std::string& pc, std::ostream& out,
                 std::ostream& err);

}  // namespace triage

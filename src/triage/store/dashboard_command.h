// --dashboard: the fleet's page drawn from the store, with the page of each
// listed PC's last report written beside it.
#pragma once

#include <ostream>
#include <string>

namespace triage {

// `asOf`: "YYYY-MM-DD", or empty for the newest stored report's day;
// `pcs`: how many PCs to list, or empty for the default.
int WriteDashboard(const std::string& store, const std::string& pagePath, const std::string& asOf,
                   const std::string& pcs, std::ostream& out, std::ostream& err);

}  // namespace triage

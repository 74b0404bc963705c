// The fleet dashboard as one self-contained HTML page, as strict as a
// report's page: no script, nothing loaded from outside, only its own
// stylesheet (named by its digest). Every text from the store is escaped
// and isolated from its neighbours' direction.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "triage/finding/finding.h"
#include "triage/fleet/dashboard_figures.h"

namespace triage {

// A PC the page lists: its row, the page of its last report beside the
// dashboard, and that report's worst finding (in the page's order).
struct ListedPc {
  const PcRow* row = nullptr;
  std::string page;  // a file name of the program's own making
  std::optional<Finding> worst;
};

struct DashboardHead {
  std::string store;  // as messages name it
  bool asOfGiven = false;
};

void WriteDashboardPage(const DashboardHead& head, const DashboardFigures& figures,
                        const std::vector<ListedPc>& listed, std::ostream& out);

}  // namespace triage

// The store of reports: --store adds reports, --history reads a PC's,
// --summary without reports sums up the stored ones. Builds without the
// store's libraries say the options are not in them.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "triage/input/code_page.h"

namespace triage {

// Report texts go to the store as UTF-8, converted from `codePage`.
// `migrate`: a PostgreSQL store is made or brought up to date first.
int StoreReports(const std::string& store, const std::vector<std::string>& reports,
                 const CodePage& codePage, bool migrate, std::ostream& out, std::ostream& err);
// `caseNumber`: only the reports mailed under that case; empty for all.
int PrintHistory(const std::string& store, const std::string& pc, const std::string& caseNumber,
                 std::ostream& out, std::ostream& err);
// The fleet table of every stored report (of the case, when one is given).
int PrintStoreSummary(const std::string& store, const std::string& caseNumber, std::ostream& out,
                      std::ostream& err);

}  // namespace triage

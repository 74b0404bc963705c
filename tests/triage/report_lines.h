// Small tools for the triage tests: a report's lines and a findings digest.
#pragma once

#include <string>
#include <vector>

#include "triage/finding/finding.h"

namespace triage_test {

// The report's lines as triage numbers them (line 1 first), without line ends.
std::vector<std::string> ReportLines(const std::string& report);

// "severity | code | first quoted line", one per finding, in order.
std::vector<std::string> Digest(const std::vector<triage::Finding>& findings);

// Every quoted line of every finding is the report's line of that number.
void ExpectQuotesMatch(const std::vector<triage::Finding>& findings, const std::string& report);

// The text with its CR LF line ends made bare LF.
std::string WithBareLineFeeds(const std::string& text);

}  // namespace triage_test

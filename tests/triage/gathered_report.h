// A whole report as the program gathers it: all 24 steps of the report
// driver with this program's collectors, on the fake machine the test
// described. The only place the triage tests use the driver.
#pragma once

#include <string>

#include "triage/missing_sections.h"

namespace triage_test {

// The sections of `missing` stand in for the collectors listed there.
std::string GatherWholeReport(const MissingSections& missing);

}  // namespace triage_test

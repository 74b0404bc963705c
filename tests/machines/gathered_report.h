// A whole report as the program gathers it: all 24 steps of the report
// driver with this program's own collectors, on the fake machine the test
// described. The only place the triage tests use the driver.
#pragma once

#include <string>

namespace triage_test {

std::string GatherWholeReport();

}  // namespace triage_test

// What the fleet dashboard counts over: the weeks its chart shows, the
// weeks a trend compares, and what a rise must be to count.
#pragma once

#include <cstddef>

namespace config {

// ISO weeks on the findings chart, the as-of week the last of them.
constexpr int kDashboardWeeks = 12;
// A code's reports in the last weeks against the weeks before them.
constexpr int kTrendWeeks = 4;
// Rising: at least half more (numerator over denominator) and at least 3 more.
constexpr int kRiseNumerator = 3;
constexpr int kRiseDenominator = 2;
constexpr int kRiseAtLeast = 3;
// The PCs the dashboard lists unless told otherwise.
constexpr size_t kDashboardPcs = 50;

}  // namespace config

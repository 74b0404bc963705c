// The dashboard's charts as inline SVG: axes with ticks at round figures,
// labels and a legend, every colour and position a presentation attribute
// (the page's policy allows no style attribute). Each bar carries its
// figure in a <title>, which a pointer shows.
#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "triage/fleet/dashboard_figures.h"

namespace triage {

// An axis from 0 to `top` in steps of `step`, a round figure (1, 2 or 5
// times a power of ten) with at most six steps, top at or above `largest`.
struct ChartAxis {
  int64_t top = 1, step = 1;
};
ChartAxis NiceAxis(int64_t largest);

// Findings per week, one bar per week, its severities stacked: critical at
// the foot, then warning, then info.
void WriteWeekChart(const std::vector<WeekCounts>& weeks, std::ostream& out);
// PCs per product version, one bar each, in the order given.
void WriteVersionChart(const std::vector<VersionCount>& versions, std::ostream& out);

// What a version is called on the page.
std::string VersionName(const std::string& version);

}  // namespace triage

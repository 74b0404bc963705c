// The fleet dashboard's figures, counted from the store's rows: findings
// per ISO week by severity, the codes new or rising in the last weeks, the
// PCs by their last report, sickest first, and the product versions they
// run. Only reports dated on or before the as-of day count.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "triage/finding/finding.h"
#include "triage/fleet/iso_week.h"

namespace triage {

using SeverityCounts = std::array<int64_t, 3>;  // by Severity

// One stored report, its findings counted.
struct DashboardReport {
  int64_t id = 0;
  std::string date;  // "YYYY-MM-DD HH:MM:SS", empty when the report has none
  std::string pc;    // its MACs as the store names the PC, or "unidentified"
  std::string productVersion;
  SeverityCounts counts = {};
};

// A code found in a report of the trend's weeks.
struct CodeSighting {
  int64_t report = 0;
  std::string date;
  std::string code;
  Severity severity = Severity::kInfo;
};

struct WeekCounts {
  IsoWeek week;
  SeverityCounts counts = {};
};

// Reports with the code in the trend's weeks before and in its last weeks.
struct CodeTrend {
  std::string code;
  Severity severity = Severity::kInfo;  // the worst it was found with
  int64_t before = 0, last = 0;
  bool isNew() const { return before == 0; }
};

struct PcRow {
  std::string pc;
  int64_t report = 0;  // its last report
  std::string date;
  std::string productVersion;
  SeverityCounts counts = {};
};

struct VersionCount {
  std::string version;  // empty: not installed
  int64_t pcs = 0;
};

// The days the trend compares: [beforeFrom, lastFrom) and [lastFrom, asOf].
struct TrendDays {
  int64_t beforeFrom = 0, lastFrom = 0, asOf = 0;
};
TrendDays TrendDaysOf(int64_t asOfDay);

struct DashboardFigures {
  int64_t asOf = 0;
  TrendDays trend;
  std::vector<WeekCounts> weeks;  // oldest first, the as-of week last
  std::vector<CodeTrend> trends;  // new ones first, then by their rise
  std::vector<PcRow> pcs;         // sickest first
  std::vector<VersionCount> versions;  // most PCs first
  int64_t reports = 0;   // dated, on or before the as-of day
  int64_t undated = 0;   // without a date: in no week, of no PC's last report
  int64_t later = 0;     // dated after the as-of day
};

// The newest report's day; nothing when no report has a date.
std::optional<int64_t> NewestDay(const std::vector<DashboardReport>& reports);

DashboardFigures CountFleet(const std::vector<DashboardReport>& reports,
                            const std::vector<CodeSighting>& sightings, int64_t asOfDay);

}  // namespace triage

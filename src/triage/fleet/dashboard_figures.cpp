#include "triage/fleet/dashboard_figures.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "config/dashboard.h"

namespace triage {
namespace {

// The severity of the worst finding, 3 for none.
size_t Worst(const SeverityCounts& counts) {
  size_t worst = 0;
  while (worst < counts.size() && counts[worst] == 0) ++worst;
  return worst;
}

bool Sicker(const PcRow& a, const PcRow& b) {
  const size_t worstA = Worst(a.counts), worstB = Worst(b.counts);
  if (worstA != worstB) return worstA < worstB;
  for (size_t i = 0; i < a.counts.size(); ++i)
    if (a.counts[i] != b.counts[i]) return a.counts[i] > b.counts[i];
  if (a.date != b.date) return a.date > b.date;
  return a.pc < b.pc;
}

bool Rising(const CodeTrend& trend) {
  return trend.last * config::kRiseDenominator >= trend.before * config::kRiseNumerator &&
         trend.last - trend.before >= config::kRiseAtLeast;
}

}  // namespace

TrendDays TrendDaysOf(int64_t asOfDay) {
  TrendDays days;
  days.asOf = asOfDay;
  days.lastFrom = WeekOf(asOfDay).monday - (config::kTrendWeeks - 1) * 7;
  days.beforeFrom = days.lastFrom - config::kTrendWeeks * 7;
  return days;
}

std::optional<int64_t> NewestDay(const std::vector<DashboardReport>& reports) {
  std::optional<int64_t> newest;
  for (const DashboardReport& report : reports)
    if (const auto day = DayNumber(report.date); day && (!newest || *day > *newest)) newest = day;
  return newest;
}

DashboardFigures CountFleet(const std::vector<DashboardReport>& reports,
                            const std::vector<CodeSighting>& sightings, int64_t asOfDay) {
  DashboardFigures figures;
  figures.asOf = asOfDay;
  figures.trend = TrendDaysOf(asOfDay);
  const int64_t lastMonday = WeekOf(asOfDay).monday;
  const int64_t firstMonday = lastMonday - (config::kDashboardWeeks - 1) * 7;
  for (int i = 0; i < config::kDashboardWeeks; ++i)
    figures.weeks.push_back({WeekOf(firstMonday + 7 * i), {}});

  std::map<std::string, PcRow> pcs;
  for (const DashboardReport& report : reports) {
    const auto day = DayNumber(report.date);
    if (!day) {
      ++figures.undated;
      continue;
    }
    if (*day > asOfDay) {
      ++figures.later;
      continue;
    }
    ++figures.reports;
    if (*day >= firstMonday) {
      SeverityCounts& week = figures.weeks[static_cast<size_t>((*day - firstMonday) / 7)].counts;
      for (size_t i = 0; i < week.size(); ++i) week[i] += report.counts[i];
    }
    if (report.pc == "unidentified") continue;
    const auto [row, added] = pcs.try_emplace(report.pc);
    if (added || std::tie(report.date, report.id) > std::tie(row->second.date, row->second.report))
      row->second = {report.pc, report.id, report.date, report.productVersion, report.counts};
  }
  for (auto& [pc, row] : pcs) figures.pcs.push_back(std::move(row));
  std::sort(figures.pcs.begin(), figures.pcs.end(), Sicker);

  std::map<std::string, int64_t> versions;
  for (const PcRow& row : figures.pcs) ++versions[row.productVersion];
  for (const auto& [version, count] : versions) figures.versions.push_back({version, count});
  std::stable_sort(figures.versions.begin(), figures.versions.end(),
                   [](const VersionCount& a, const VersionCount& b) { return a.pcs > b.pcs; });

  // A report counts once for a code, however many findings of it it has.
  std::map<std::string, CodeTrend> codes;
  std::set<std::pair<int64_t, std::string>> counted;
  for (const CodeSighting& sighting : sightings) {
    const auto day = DayNumber(sighting.date);
    if (!day || *day < figures.trend.beforeFrom || *day > asOfDay) continue;
    auto [trend, added] = codes.try_emplace(sighting.code);
    if (added) {
      trend->second.code = sighting.code;
      trend->second.severity = sighting.severity;
    }
    trend->second.severity = std::min(trend->second.severity, sighting.severity);
    if (!counted.insert({sighting.report, sighting.code}).second) continue;
    ++(*day < figures.trend.lastFrom ? trend->second.before : trend->second.last);
  }
  for (auto& [code, trend] : codes)
    if (trend.last > 0 && (trend.isNew() || Rising(trend))) figures.trends.push_back(trend);
  std::stable_sort(figures.trends.begin(), figures.trends.end(),
                   [](const CodeTrend& a, const CodeTrend& b) {
                     if (a.isNew() != b.isNew()) return a.isNew();
                     if (a.severity != b.severity) return a.severity < b.severity;
                     return a.last - a.before > b.last - b.before;
                   });
  return figures;
}

}  // namespace triage

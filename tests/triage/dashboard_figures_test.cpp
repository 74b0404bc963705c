// The dashboard's figures: ISO weeks as the C library names them, the
// codes new and rising by their reports, the PCs by their last report.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "triage/fleet/dashboard_figures.h"
#include "triage/fleet/iso_week.h"
#include "triage/fleet/svg_chart.h"

namespace triage_test {
namespace {

using triage::Severity;

TEST(IsoWeekTest, EveryDayOfThirtyYearsAsTheCLibraryNamesIt) {
  std::tm start{};
  start.tm_year = 1995 - 1900;
  start.tm_mday = 1;
  start.tm_hour = 12;
  const std::time_t first = timegm(&start);
  for (int day = 0; day < 365 * 30; ++day) {
    const std::time_t time = first + static_cast<std::time_t>(day) * 86400;
    std::tm civil{};
    gmtime_r(&time, &civil);
    char date[16], week[16];
    std::strftime(date, sizeof date, "%Y-%m-%d", &civil);
    std::strftime(week, sizeof week, "%G-W%V", &civil);
    const auto number = triage::DayNumber(std::string(date) + " 08:00:00");
    ASSERT_TRUE(number) << date;
    EXPECT_EQ(triage::DayText(*number), date);
    const triage::IsoWeek iso = triage::WeekOf(*number);
    ASSERT_EQ(iso.Name(), week) << date;
    EXPECT_LE(*number - iso.monday, 6) << date;
  }
}

TEST(IsoWeekTest, WhatIsNoDateIsNone) {
  for (const char* text : {"", "2020-13-01", "2020-02-30", "2019-02-29", "2020-1-01",
                           "2020/01/01", "20x0-01-01", "2020-00-10", "2020-04-00"})
    EXPECT_FALSE(triage::DayNumber(text)) << text;
  EXPECT_TRUE(triage::DayNumber("2020-02-29"));
}

triage::DashboardReport Report(int64_t id, const std::string& date, const std::string& pc,
                               triage::SeverityCounts counts, const std::string& version = "2.4") {
  return {id, date, pc, version, counts};
}

// As of Sunday 2020-04-26 (2020-W17): the last weeks run from Monday
// 2020-03-30, the weeks before from 2020-03-02.
TEST(DashboardFiguresTest, CodesNewOrRisingByTheirReports) {
  const struct Case {
    const char* code;
    int before, last;
    const char* trend;  // "" when neither
  } cases[] = {
      {"a.new", 0, 1, "new"},         {"b.flat", 4, 4, ""},
      {"c.half-not-3", 4, 6, ""},     {"d.three-not-half", 8, 11, ""},
      {"e.rising", 6, 9, "rising"},   {"f.falling", 9, 2, ""},
      {"g.gone", 3, 0, ""},           {"h.new-many", 0, 7, "new"},
      {"i.just", 2, 5, "rising"},
  };
  std::vector<triage::DashboardReport> reports;
  std::vector<triage::CodeSighting> sightings;
  int64_t id = 0;
  for (const Case& test : cases) {
    for (int i = 0; i < test.before + test.last; ++i) {
      const std::string date = i < test.before ? "2020-03-0" + std::to_string(2 + i % 7) + " 10:00:00"
                                               : "2020-04-" + std::to_string(10 + i % 16) + " 10:00:00";
      ++id;
      reports.push_back(Report(id, date, "PC" + std::to_string(id), {0, 1, 0}));
      sightings.push_back({id, date, test.code, Severity::kWarning});
      // A second finding of the code in the same report counts no more.
      sightings.push_back({id, date, test.code, Severity::kWarning});
    }
  }
  // Outside the weeks compared: before them, and after the as-of day.
  sightings.push_back({++id, "2020-02-20 10:00:00", "a.new", Severity::kWarning});
  sightings.push_back({++id, "2020-04-27 10:00:00", "b.flat", Severity::kWarning});
  const auto asOf = triage::DayNumber("2020-04-26");
  const triage::DashboardFigures figures = triage::CountFleet(reports, sightings, *asOf);
  EXPECT_EQ(triage::DayText(figures.trend.lastFrom), "2020-03-30");
  EXPECT_EQ(triage::DayText(figures.trend.beforeFrom), "2020-03-02");
  for (const Case& test : cases) {
    const triage::CodeTrend* found = nullptr;
    for (const triage::CodeTrend& trend : figures.trends)
      if (trend.code == test.code) found = &trend;
    EXPECT_EQ(found ? (found->isNew() ? "new" : "rising") : "", std::string(test.trend))
        << test.code;
    if (!found) continue;
    EXPECT_EQ(found->before, test.before) << test.code;
    EXPECT_EQ(found->last, test.last) << test.code;
  }
  // The new ones first.
  ASSERT_FALSE(figures.trends.empty());
  EXPECT_TRUE(figures.trends.front().isNew());
}

TEST(DashboardFiguresTest, WeeksCountTheirFindingsAndPcsGoByTheirLastReport) {
  const std::vector<triage::DashboardReport> reports = {
      Report(1, "2020-04-20 09:00:00", "A", {2, 1, 0}, "2.3"),
      Report(2, "2020-04-26 09:00:00", "A", {0, 1, 3}, "2.5"),  // A's last
      Report(3, "2020-04-19 23:59:59", "B", {1, 0, 0}),         // the week before
      Report(4, "2020-04-21 09:00:00", "C", {1, 4, 0}),
      Report(5, "2020-04-22 09:00:00", "D", {1, 4, 0}),         // as sick as C, newer
      Report(6, "", "E", {5, 0, 0}),                            // no date
      Report(7, "2020-05-02 09:00:00", "F", {5, 0, 0}),         // after the as-of day
      Report(8, "2020-04-23 09:00:00", "unidentified", {0, 0, 1}),
      Report(9, "2020-01-01 09:00:00", "G", {0, 0, 0}),         // before the chart
  };
  const triage::DashboardFigures figures =
      triage::CountFleet(reports, {}, *triage::DayNumber("2020-04-26"));
  ASSERT_EQ(figures.weeks.size(), 12u);
  EXPECT_EQ(figures.weeks.back().week.Name(), "2020-W17");
  EXPECT_EQ(figures.weeks.front().week.Name(), "2020-W06");
  EXPECT_EQ(figures.weeks.back().counts, (triage::SeverityCounts{4, 10, 4}));
  EXPECT_EQ(figures.weeks[10].counts, (triage::SeverityCounts{1, 0, 0}));
  EXPECT_EQ(figures.reports, 7);
  EXPECT_EQ(figures.undated, 1);
  EXPECT_EQ(figures.later, 1);
  std::vector<std::string> order;
  for (const triage::PcRow& row : figures.pcs) order.push_back(row.pc + ":" + row.date.substr(0, 10));
  EXPECT_EQ(order, (std::vector<std::string>{"D:2020-04-22", "C:2020-04-21", "B:2020-04-19",
                                             "A:2020-04-26", "G:2020-01-01"}));
  std::vector<std::string> versions;
  for (const triage::VersionCount& version : figures.versions)
    versions.push_back(version.version + "=" + std::to_string(version.pcs));
  EXPECT_EQ(versions, (std::vector<std::string>{"2.4=4", "2.5=1"}));
}

TEST(ChartAxisTest, RoundStepsThatReachTheLargest) {
  const struct {
    int64_t largest, top, step;
  } cases[] = {{0, 1, 1}, {1, 1, 1}, {6, 6, 1}, {7, 8, 2}, {11, 12, 2}, {13, 15, 5},
               {31, 40, 10}, {99, 100, 20}, {101, 120, 20}, {1234, 1500, 500}};
  for (const auto& test : cases) {
    const triage::ChartAxis axis = triage::NiceAxis(test.largest);
    EXPECT_EQ(axis.top, test.top) << test.largest;
    EXPECT_EQ(axis.step, test.step) << test.largest;
  }
}

}  // namespace
}  // namespace triage_test

#include "triage/fleet/dashboard_page.h"

#include "config/dashboard.h"
#include "triage/fleet/html_page.h"
#include "triage/fleet/svg_chart.h"
#include "triage/input/utf8.h"

namespace triage {
namespace {

constexpr char kStyle[] =
    "body{font-family:sans-serif;margin:1em 1.5em;color:#222;max-width:64em}"
    "h1{font-size:1.4em;margin:.2em 0}h2{font-size:1.15em;margin:1.4em 0 .4em}"
    ".meta{color:#555;margin:.2em 0}"
    "table{border-collapse:collapse;margin:.3em 0}"
    "th,td{border-bottom:1px solid #ddd;padding:.25em .7em;text-align:left;vertical-align:top}"
    "th{background:#f6f8fa}td.n{text-align:right}td.date{white-space:nowrap}"
    ".critical{color:#b00020;font-weight:bold}.warning{color:#8a5a00;font-weight:bold}"
    ".info{color:#555}.none{color:#2e7d32}"
    "svg text{font-family:sans-serif;font-size:12px;fill:#222}"
    ".note{color:#555;font-size:.9em}";

// Text from the store in one field.
std::string Field(const std::string& text) {
  return "<bdi>" + HtmlEscaped(SanitizedUtf8(text)) + "</bdi>";
}

std::string Day(int64_t day) { return DayText(day); }

void Head(const DashboardHead& head, const DashboardFigures& figures, std::ostream& out) {
  out << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">\n"
         "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src "
      << StyleHashSource(kStyle)
      << "\">\n<title>Fleet dashboard</title>\n<style>" << kStyle
      << "</style></head>\n<body>\n<header>\n<h1>Fleet dashboard</h1>\n<p class=\"meta\">store "
      << Field(head.store) << ", as of <span id=\"as-of\">" << Day(figures.asOf) << "</span> ("
      << (head.asOfGiven ? "as asked" : "the newest stored report") << ")</p>\n<p class=\"meta\">"
      << "<span id=\"reports\">" << figures.reports << "</span> reports of <span id=\"pcs\">"
      << figures.pcs.size() << "</span> PCs counted";
  if (figures.undated) out << "; " << figures.undated << " without a date left out";
  if (figures.later) out << "; " << figures.later << " dated after the as-of day left out";
  out << "</p>\n</header>\n";
}

void Weeks(const DashboardFigures& figures, std::ostream& out) {
  out << "<section id=\"weeks\">\n<h2>Findings per week</h2>\n";
  WriteWeekChart(figures.weeks, out);
  out << "<p class=\"note\">Each bar counts the findings of the reports gathered in that ISO "
         "week (the report's own date).</p>\n</section>\n";
}

void Trends(const DashboardFigures& figures, std::ostream& out) {
  const TrendDays& days = figures.trend;
  const std::string before = Day(days.beforeFrom) + " to " + Day(days.lastFrom - 1);
  const std::string last = Day(days.lastFrom) + " to " + Day(days.asOf);
  out << "<section id=\"trends\">\n<h2>New and rising codes</h2>\n<p class=\"note\">Reports with "
         "the code in the last "
      << config::kTrendWeeks << " weeks (" << last << ") against the " << config::kTrendWeeks
      << " weeks before (" << before
      << "): new when none before, rising when at least half more and at least "
      << config::kRiseAtLeast << " more.</p>\n";
  if (figures.trends.empty()) {
    out << "<p>No code is new or rising.</p>\n</section>\n";
    return;
  }
  out << "<table>\n<tr><th>code</th><th>severity</th><th>reports before</th><th>reports in the "
         "last weeks</th><th>trend</th></tr>\n";
  for (const CodeTrend& trend : figures.trends)
    out << "<tr class=\"trend\"><td>" << Field(trend.code) << "</td><td class=\""
        << SeverityName(trend.severity) << "\">" << SeverityName(trend.severity)
        << "</td><td class=\"n\">" << trend.before << "</td><td class=\"n\">" << trend.last
        << "</td><td>" << (trend.isNew() ? "new" : "rising") << "</td></tr>\n";
  out << "</table>\n</section>\n";
}

void Pcs(const DashboardFigures& figures, const std::vector<ListedPc>& listed, std::ostream& out) {
  out << "<section id=\"sick-pcs\">\n<h2>PCs, sickest first</h2>\n<p class=\"note\">Each PC "
         "by its last report: its worst finding, then its findings counted; ";
  if (listed.size() < figures.pcs.size())
    out << "the first " << listed.size() << " of " << figures.pcs.size() << " PCs.";
  else
    out << "all " << figures.pcs.size() << " PCs.";
  out << "</p>\n<table>\n<tr><th>PC</th><th>last report</th><th>worst finding</th>"
         "<th>critical</th><th>warning</th><th>info</th><th>product</th></tr>\n";
  for (const ListedPc& pc : listed) {
    const PcRow& row = *pc.row;
    out << "<tr class=\"pc\"><td><a href=\"" << pc.page << "\">" << Field(row.pc)
        << "</a></td><td class=\"date\">" << Field(row.date) << "</td><td>";
    if (pc.worst)
      out << "<span class=\"" << SeverityName(pc.worst->severity) << "\">"
          << SeverityName(pc.worst->severity) << "</span> " << Field(pc.worst->code) << ": "
          << Field(pc.worst->message);
    else
      out << "<span class=\"none\">no finding</span>";
    out << "</td>";
    for (const int64_t count : row.counts) out << "<td class=\"n\">" << count << "</td>";
    out << "<td>" << Field(VersionName(row.productVersion)) << "</td></tr>\n";
  }
  out << "</table>\n</section>\n";
}

void Versions(const DashboardFigures& figures, std::ostream& out) {
  out << "<section id=\"versions\">\n<h2>Product versions in the field</h2>\n";
  WriteVersionChart(figures.versions, out);
  out << "<table>\n<tr><th>version</th><th>PCs</th></tr>\n";
  for (const VersionCount& version : figures.versions)
    out << "<tr class=\"version\"><td>" << Field(VersionName(version.version))
        << "</td><td class=\"n\">" << version.pcs << "</td></tr>\n";
  out << "</table>\n</section>\n";
}

}  // namespace

void WriteDashboardPage(const DashboardHead& head, const DashboardFigures& figures,
                        const std::vector<ListedPc>& listed, std::ostream& out) {
  Head(head, figures, out);
  Weeks(figures, out);
  Trends(figures, out);
  Pcs(figures, listed, out);
  Versions(figures, out);
  out << "</body></html>\n";
}

}  // namespace triage

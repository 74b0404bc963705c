#include "triage/store/dashboard_command.h"

#include <filesystem>
#include <fstream>
#include <functional>

#include "config/dashboard.h"
#include "triage/fleet/dashboard_page.h"
#include "triage/fleet/fleet_errors.h"
#include "triage/fleet/html_page.h"
#include "triage/fleet/iso_week.h"
#include "triage/input/code_page.h"
#include "triage/output/exit_codes.h"
#include "triage/output/output.h"
#include "triage/store/report_store.h"

namespace triage {
namespace {

std::optional<size_t> Count(const std::string& text) {
  if (text.empty() || text.size() > 6) return std::nullopt;
  size_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<size_t>(c - '0');
  }
  return value;
}

// The stored report's text as its file held it, lines cut as the triage
// cuts them: its sections' lines in order, in UTF-8 marked as such.
std::string StoredText(ReportStore& store, int64_t id) {
  std::string text = "\xEF\xBB\xBF";
  for (const ReportSection& section : store.ResultOf(id).sections)
    for (const QuotedLine& line : section.lines) text.append(line.text).append("\r\n");
  return text;
}

void WriteFile(const std::filesystem::path& path, const std::function<void(std::ostream&)>& write) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw TriageError(path.string() + ": cannot write");
  write(out);
  out.flush();
  if (!out) throw TriageError(path.string() + ": cannot write");
}

// The page of stored report `id` beside the dashboard: a name of the
// program's own making, never of the report's text.
std::string StoredReportPageName(int64_t id) { return "report-" + std::to_string(id) + ".html"; }

}  // namespace

int WriteDashboard(const std::string& store, const std::string& pagePath, const std::string& asOf,
                   const std::string& pcs, std::ostream& out, std::ostream& err) {
  std::optional<int64_t> asOfDay;
  if (!asOf.empty()) {
    asOfDay = asOf.size() == 10 ? DayNumber(asOf) : std::nullopt;
    if (!asOfDay) {
      SayFleetError("--as-of takes a date YYYY-MM-DD, not " + NameText(asOf), err);
      return kExitBadInput;
    }
  }
  const auto listedCount = pcs.empty() ? std::optional<size_t>(config::kDashboardPcs) : Count(pcs);
  if (!listedCount) {
    SayFleetError("--pcs takes a number of PCs, not " + NameText(pcs), err);
    return kExitBadInput;
  }
  try {
    ReportStore reportStore(store, ReportStore::Use::kRead);
    const std::vector<DashboardReport> reports = reportStore.CountedReports();
    if (!asOfDay) asOfDay = NewestDay(reports);
    if (!asOfDay) {
      SayFleetError(reportStore.name() + ": no stored report has a date; give --as-of", err);
      return kExitBadInput;
    }
    const TrendDays trend = TrendDaysOf(*asOfDay);
    const DashboardFigures figures =
        CountFleet(reports, reportStore.CodesFrom(DayText(trend.beforeFrom)), *asOfDay);

    const std::filesystem::path folder = std::filesystem::path(pagePath).parent_path();
    const CodePage utf8 = *CodePage::Find(kUtf8CodePage);
    std::vector<ListedPc> listed;
    for (size_t i = 0; i < figures.pcs.size() && i < *listedCount; ++i) {
      const PcRow& row = figures.pcs[i];
      ListedPc pc{&row, StoredReportPageName(row.report), std::nullopt};
      const std::vector<Finding> findings = reportStore.FindingsOf(row.report);
      const auto order = PageOrder(findings);
      if (!order.empty()) pc.worst = *order.front();
      const std::string text = StoredText(reportStore, row.report);
      const std::string name = reportStore.FileNameOf(row.report);
      WriteFile(folder / pc.page,
                [&](std::ostream& page) { WriteHtmlPageOfText(text, name, utf8, page); });
      listed.push_back(std::move(pc));
    }
    WriteFile(pagePath, [&](std::ostream& page) {
      WriteDashboardPage({reportStore.name(), !asOf.empty()}, figures, listed, page);
    });
    out << NameText(pagePath) << ": " << figures.reports << " reports of " << figures.pcs.size()
        << " PCs as of " << DayText(*asOfDay) << ", " << listed.size() << " report pages\n";
  } catch (const StoreError& failure) {
    SayFleetError(failure.what(), err);
    return kExitBadInput;
  } catch (const TriageError& failure) {
    SayFleetError(failure.what(), err);
    return kExitBadInput;
  }
  return kExitOk;
}

}  // namespace triage

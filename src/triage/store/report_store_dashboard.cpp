// What the dashboard reads of the store, the same SQL for both engines.
#include <string>
#include <vector>

#include "triage/store/report_store.h"

namespace triage {
namespace {

std::optional<Severity> SeverityNamed(const std::string& name) {
  for (const Severity level : {Severity::kCritical, Severity::kWarning, Severity::kInfo})
    if (name == SeverityName(level)) return level;
  return std::nullopt;
}

}  // namespace

std::vector<DashboardReport> ReportStore::CountedReports() {
  const auto rows = engine_->Run(
      "SELECT r.id, coalesce(r.report_date, ''), r.pc, coalesce(r.product_version, ''), "
      "count(CASE WHEN f.severity = 'critical' THEN 1 END), "
      "count(CASE WHEN f.severity = 'warning' THEN 1 END), "
      "count(CASE WHEN f.severity = 'info' THEN 1 END) "
      "FROM reports r LEFT JOIN findings f ON f.report_id = r.id "
      "GROUP BY r.id, r.report_date, r.pc, r.product_version ORDER BY r.id",
      {});
  std::vector<DashboardReport> reports;
  while (rows->Next()) {
    DashboardReport report;
    report.id = rows->Int(0);
    report.date = rows->Text(1);
    report.pc = rows->Text(2);
    report.productVersion = rows->Text(3);
    for (int i = 0; i < 3; ++i) report.counts[static_cast<size_t>(i)] = rows->Int(4 + i);
    reports.push_back(std::move(report));
  }
  return reports;
}

std::vector<CodeSighting> ReportStore::CodesFrom(const std::string& fromDate) {
  const auto rows = engine_->Run(
      "SELECT f.report_id, r.report_date, f.code, f.severity FROM findings f "
      "JOIN reports r ON r.id = f.report_id WHERE r.report_date >= $1",
      {fromDate});
  std::vector<CodeSighting> sightings;
  while (rows->Next()) {
    const auto severity = SeverityNamed(rows->Text(3));
    if (!severity)
      throw StoreError(name() + ": report " + std::to_string(rows->Int(0)) +
                       " is damaged in the store: a finding of no known severity");
    sightings.push_back({rows->Int(0), rows->Text(1), rows->Text(2), *severity});
  }
  return sightings;
}

std::vector<Finding> ReportStore::FindingsOf(int64_t reportId) {
  const auto rows = engine_->Run(
      "SELECT code, severity, section, line, message, text FROM findings "
      "WHERE report_id = $1 ORDER BY rowid",
      {reportId});
  std::vector<Finding> findings;
  while (rows->Next()) {
    Finding finding;
    finding.code = rows->Text(0);
    const auto severity = SeverityNamed(rows->Text(1));
    if (!severity || rows->Int(3) < 0)
      throw StoreError(name() + ": report " + std::to_string(reportId) +
                       " is damaged in the store: a finding of no known severity or line");
    finding.severity = *severity;
    finding.section = rows->Text(2);
    finding.message = rows->Text(4);
    QuotedLine line;
    line.number = static_cast<uint64_t>(rows->Int(3));
    line.text = rows->Text(5);
    finding.lines.push_back(std::move(line));
    findings.push_back(std::move(finding));
  }
  return findings;
}

std::string ReportStore::FileNameOf(int64_t reportId) {
  const auto rows = engine_->Run("SELECT file_name FROM reports WHERE id = $1", {reportId});
  return rows->Next() ? rows->Text(0) : std::string();
}

}  // namespace triage

#include "triage/fleet/fleet_summary.h"

#include <algorithm>
#include <iomanip>
#include <sstream>

#include "triage/fleet/fleet_errors.h"
#include "triage/fleet/fleet_finding.h"
#include "triage/output/output.h"
#include "triage/output/text_escape.h"
#include "triage/output/exit_codes.h"

namespace triage {
namespace {

void KeepRange(const std::string& date, std::string& first, std::string& last) {
  if (date.empty()) return;
  if (first.empty() || date < first) first = date;
  if (last.empty() || date > last) last = date;
}

std::string OrDash(const std::string& text) { return text.empty() ? "-" : text; }

// Columns as wide as their widest cell, two blanks apart.
void PrintTable(const std::vector<std::vector<std::string>>& rows, std::ostream& out) {
  std::vector<size_t> widths;
  for (const auto& row : rows)
    for (size_t i = 0; i < row.size(); ++i) {
      if (widths.size() <= i) widths.push_back(0);
      widths[i] = std::max(widths[i], row[i].size());
    }
  for (const auto& row : rows) {
    std::string line;
    for (size_t i = 0; i < row.size(); ++i) {
      line += row[i];
      if (i + 1 < row.size()) line += std::string(widths[i] - row[i].size() + 2, ' ');
    }
    out << line << "\n";
  }
}

}  // namespace

std::string FleetSummary::Shown(const std::string& value) const {
  if (!pseudonyms_ || value.empty()) return value;
  const std::string* pseudonym = pseudonyms_->Find(value);
  // A value the copies do not hold whole has its known parts replaced.
  return pseudonym ? *pseudonym : pseudonyms_->Replace(value);
}

// The report's bytes as the terminal may show them.
std::string FleetSummary::Printable(const std::string& reportText) const {
  return EscapedForTerminal(codePage_.ToUtf8(Shown(reportText)));
}

void FleetSummary::Add(const std::string& file, const PcIdentity& identity,
                       const TriageResult& result) {
  ++reports_;
  std::string pc;
  for (const std::string& mac : identity.macs) pc += (pc.empty() ? "" : ",") + Printable(mac);
  const std::string serial = Printable(identity.scannerSerial);
  if (pc.empty()) pc = serial.empty() ? kUnidentifiedPc : "-";
  const std::string key = pc + "\t" + serial;
  PcRow& pcRow = pcs_[key];
  pcRow.serial = serial;
  ++pcRow.reports;
  KeepRange(identity.date, pcRow.first, pcRow.last);
  std::set<std::string> seen;  // a code counts once per report
  for (const Finding& finding : result.findings) {
    const std::string& code = FindingCode(finding);
    CodeRow& row = codes_[code];
    if (row.example.empty()) {
      row.example = NameText(file) + ":" + std::to_string(FindingLine(finding));
      row.severity = finding.severity;
    }
    if (!seen.insert(code).second) continue;
    ++row.reports;
    if (pc != kUnidentifiedPc) row.pcs.insert(key);
    KeepRange(identity.date, row.first, row.last);
  }
}

void FleetSummary::Print(uint64_t skippedFiles, std::ostream& out) const {
  std::vector<std::vector<std::string>> rows = {
      {"SEVERITY", "CODE", "REPORTS", "PCS", "FIRST", "LAST", "EXAMPLE"}};
  std::vector<std::pair<const std::string*, const CodeRow*>> ordered;
  for (const auto& [code, row] : codes_) ordered.push_back({&code, &row});
  std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
    if (a.second->severity != b.second->severity) return a.second->severity < b.second->severity;
    return a.second->reports > b.second->reports;
  });
  for (const auto& [code, row] : ordered)
    rows.push_back({SeverityName(row->severity), EscapedForTerminal(*code), std::to_string(row->reports),
                    std::to_string(row->pcs.size()), OrDash(row->first), OrDash(row->last),
                    row->example});
  PrintTable(rows, out);
  out << "\n";
  rows = {{"PC", "SCANNER SERIAL", "REPORTS", "FIRST", "LAST"}};
  for (const auto& [key, row] : pcs_)
    rows.push_back({key.substr(0, key.find('\t')), OrDash(row.serial),
                    std::to_string(row.reports), OrDash(row.first), OrDash(row.last)});
  PrintTable(rows, out);
  uint64_t unidentified = 0;
  for (const auto& [key, row] : pcs_)
    if (key.rfind(kUnidentifiedPc, 0) == 0) unidentified += row.reports;
  out << "\n" << reports_ << " reports of " << pcs_.size() - (unidentified ? 1 : 0) << " PCs";
  if (unidentified) out << ", " << unidentified << " unidentified";
  if (unreadable_) out << ", " << unreadable_ << " files could not be triaged";
  if (skippedFiles) out << ", " << skippedFiles << " other files in the folders";
  out << "\n";
}

int PrintFleetSummary(const std::vector<std::string>& reports, uint64_t skippedFiles,
                      const PseudonymTable* pseudonyms, const std::vector<std::string>* copies,
                      const CodePage& codePage, std::ostream& out, std::ostream& err) {
  FleetSummary summary(pseudonyms, codePage);
  int exitCode = kExitOk;
  for (size_t i = 0; i < reports.size(); ++i) {
    const std::string& report = reports[i];
    try {
      const TriageResult result = TriageFile(report, false);
      const std::string shown = !copies ? report
                                : i < copies->size() && !(*copies)[i].empty() ? (*copies)[i]
                                                                              : "(not copied)";
      summary.Add(shown, ReadPcIdentity(report), result);
    } catch (const TriageError& failure) {
      SayFleetError(failure.what(), err);
      summary.AddUnreadable();
      exitCode = kExitBadInput;
    }
  }
  summary.Print(skippedFiles, out);
  return exitCode;
}

}  // namespace triage

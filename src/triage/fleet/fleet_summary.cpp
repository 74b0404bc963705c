#include "triage/fleet/fleet_summary.h"

#include <algorithm>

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

std::string Joined(const std::set<std::string>& values) {
  std::string text;
  for (const std::string& value : values) text += (text.empty() ? "" : ",") + value;
  return text;
}

// The 64 hexadecimal digits of a SHA-256 as its 32 bytes.
std::array<unsigned char, 32> DigestBytes(const std::string& hex) {
  std::array<unsigned char, 32> bytes{};
  const auto nibble = [](char c) {
    return static_cast<unsigned char>(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
  };
  for (size_t i = 0; i < bytes.size() && 2 * i + 1 < hex.size(); ++i)
    bytes[i] = static_cast<unsigned char>(nibble(hex[2 * i]) << 4 | nibble(hex[2 * i + 1]));
  return bytes;
}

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

// A report's value as the table shows it: its pseudonym under --redact.
// Escaped when its row is made.
std::string FleetSummary::Shown(const std::string& value) const {
  if (!pseudonyms_ || value.empty()) return value;
  const std::string* pseudonym = pseudonyms_->Find(value);
  // A value the copies do not hold whole has its known parts replaced.
  return pseudonym ? *pseudonym : pseudonyms_->Replace(value);
}

size_t FleetSummary::DigestHash::operator()(const std::array<unsigned char, 32>& digest) const {
  size_t hash = 0;
  for (size_t i = 0; i < sizeof hash; ++i) hash = hash << 8 | digest[i];
  return hash;
}

bool FleetSummary::IsCopy(const std::string& digest) {
  if (digests_.count(DigestBytes(digest)) == 0) return false;
  ++copies_;
  return true;
}

size_t FleetSummary::Root(size_t pc) {
  while (pcs_[pc].joined != pc) pc = pcs_[pc].joined = pcs_[pcs_[pc].joined].joined;
  return pc;
}

// The PC of a report with these MAC addresses: the one that has one of
// them, with every other PC that has one merged into it; else a new one.
size_t FleetSummary::PcOf(const std::vector<std::string>& macs) {
  size_t pc = pcs_.size();
  for (const std::string& mac : macs) {
    const auto known = pcOfMac_.find(mac);
    if (known != pcOfMac_.end()) pc = std::min(pc, Root(known->second));
  }
  if (pc == pcs_.size()) pcs_.push_back({pc, {}, {}, 0, "", ""});
  for (const std::string& mac : macs) {
    const auto known = pcOfMac_.find(mac);
    if (known == pcOfMac_.end()) {
      pcOfMac_[mac] = pc;
      pcs_[pc].macs.insert(mac);
      continue;
    }
    const size_t other = Root(known->second);
    if (other == pc) continue;
    Pc& target = pcs_[pc];
    Pc& source = pcs_[other];
    target.macs.insert(source.macs.begin(), source.macs.end());
    target.serials.insert(source.serials.begin(), source.serials.end());
    target.reports += source.reports;
    KeepRange(source.first, target.first, target.last);
    KeepRange(source.last, target.first, target.last);
    source = {pc, {}, {}, 0, "", ""};
  }
  return pc;
}

void FleetSummary::Add(const std::string& file, const std::string& digest,
                       const PcIdentity& identity, const TriageResult& result) {
  digests_.insert(DigestBytes(digest));
  ++reports_;
  const bool identified = !identity.macs.empty();
  size_t pc = 0;
  if (identified) {
    pc = PcOf(identity.macs);
    Pc& row = pcs_[pc];
    if (!identity.scannerSerial.empty()) row.serials.insert(identity.scannerSerial);
    ++row.reports;
    KeepRange(identity.date, row.first, row.last);
  } else {
    Unidentified& row = unidentified_[identity.scannerSerial];
    ++row.reports;
    KeepRange(identity.date, row.first, row.last);
  }
  std::set<std::pair<std::string, Severity>> seen;  // a row counts a report once
  for (const Finding& finding : result.findings) {
    const auto key = std::make_pair(FindingCode(finding), finding.severity);
    CodeRow& row = codes_[key];
    if (row.example.empty())
      row.example = NameText(file) + ":" + std::to_string(FindingLine(finding));
    if (!seen.insert(key).second) continue;
    ++row.reports;
    if (identified) row.pcs.insert(pc);
    KeepRange(identity.date, row.first, row.last);
  }
}

void FleetSummary::Print(uint64_t skippedFiles, std::ostream& out) {
  const auto cell = [this](const std::string& text) { return TerminalText(text, codePage_); };
  std::vector<std::vector<std::string>> rows = {
      {"SEVERITY", "CODE", "REPORTS", "PCS", "FIRST", "LAST", "EXAMPLE"}};
  std::vector<std::pair<const std::pair<std::string, Severity>*, const CodeRow*>> ordered;
  for (const auto& [key, row] : codes_) ordered.push_back({&key, &row});
  std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
    if (a.first->second != b.first->second) return a.first->second < b.first->second;
    return a.second->reports > b.second->reports;
  });
  for (const auto& [key, row] : ordered) {
    std::set<size_t> pcs;
    for (const size_t pc : row->pcs) pcs.insert(Root(pc));
    rows.push_back({SeverityName(key->second), cell(key->first), std::to_string(row->reports),
                    std::to_string(pcs.size()), cell(OrDash(row->first)),
                    cell(OrDash(row->last)), row->example});
  }
  PrintTable(rows, out);
  out << "\n";
  std::map<std::string, std::vector<std::string>> pcRows;  // in the order of their MACs
  uint64_t pcCount = 0;
  for (size_t pc = 0; pc < pcs_.size(); ++pc) {
    const Pc& row = pcs_[pc];
    if (row.joined != pc) continue;
    ++pcCount;
    std::set<std::string> macs, serials;
    for (const std::string& mac : row.macs) macs.insert(cell(Shown(mac)));
    for (const std::string& serial : row.serials) serials.insert(cell(Shown(serial)));
    const std::string name = Joined(macs);
    pcRows[name] = {name, OrDash(Joined(serials)), std::to_string(row.reports),
                    cell(OrDash(row.first)), cell(OrDash(row.last))};
  }
  rows = {{"PC", "SCANNER SERIAL", "REPORTS", "FIRST", "LAST"}};
  for (auto& [name, row] : pcRows) rows.push_back(std::move(row));
  uint64_t unidentified = 0;
  for (const auto& [serial, row] : unidentified_) {
    unidentified += row.reports;
    rows.push_back({kUnidentifiedPc, OrDash(cell(Shown(serial))), std::to_string(row.reports),
                    cell(OrDash(row.first)), cell(OrDash(row.last))});
  }
  PrintTable(rows, out);
  out << "\n" << reports_ << " reports of " << pcCount << " PCs";
  if (unidentified) out << ", " << unidentified << " unidentified";
  if (copies_) out << ", " << copies_ << " copies of a report counted once";
  if (unreadable_) out << ", " << unreadable_ << " files could not be triaged";
  if (skippedFiles) out << ", " << skippedFiles << " other files in the folders";
  out << "\n";
}

void FleetSummaryReading::Read(const std::string& path, const std::string& shown,
                               const std::string* bytes) {
  try {
    const auto isCopy = [this](const std::string& digest) { return summary_.IsCopy(digest); };
    const FleetReport triaged =
        bytes ? TriageFleetText(*bytes, path, isCopy) : TriageFleetReport(path, isCopy);
    if (triaged.copy) return;
    summary_.Add(shown, triaged.digest, triaged.identity, triaged.result);
    for (const Finding& finding : triaged.result.findings)
      critical_ = critical_ || finding.severity == Severity::kCritical;
  } catch (const TriageError& failure) {
    SayFleetError(failure.what(), err_);
    summary_.AddUnreadable();
    unreadable_ = true;
  }
}

int FleetSummaryReading::Print(uint64_t skippedFiles, std::ostream& out) {
  summary_.Print(skippedFiles, out);
  return unreadable_ ? kExitBadInput : critical_ ? kExitCritical : kExitOk;
}

}  // namespace triage

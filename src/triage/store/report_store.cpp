#include "triage/store/report_store.h"

#include <algorithm>
#include <map>
#include <set>
#include <variant>

#include "triage/input/code_page.h"
#include "triage/fleet/fleet_finding.h"
#include "triage/output/output.h"
#include "triage/fleet/pc_identity.h"
#include "triage/input/sha256.h"
#include "triage/store/store_records.h"
#include "triage/scan/triage.h"

namespace triage {
namespace {

const char kHasTables[] = "SELECT count(*) FROM sqlite_master WHERE type = 'table'";

int64_t SingleInt(Database& db, const char* sql) {
  Statement statement(db, sql);
  return statement.Step() ? statement.Int(0) : 0;
}

void CheckVersion(Database& db, const std::string& path) {
  const int64_t version = SingleInt(db, "PRAGMA user_version");
  if (version == kStoreSchemaVersion) return;
  if (version == 0 && SingleInt(db, kHasTables) == 0) {
    Transaction transaction(db);
    db.Execute(kStoreSchemaSql);
    transaction.Commit();
    return;
  }
  if (version == 0) throw StoreError(path + ": not a store of diagsnap reports");
  throw StoreError(path + ": the store has schema version " + std::to_string(version) +
                   ", this program writes version " + std::to_string(kStoreSchemaVersion) +
                   (version < kStoreSchemaVersion ? " (an older store" : " (a newer store") +
                   "); it is left unchanged");
}

// The report's bytes go to the store as UTF-8, converted from its code page.
class Rows {
 public:
  Rows(Database& db, const CodePage& codePage) : db_(db), text_(codePage) {}
  std::string Utf8(std::string_view text) const { return text_.ToUtf8(text); }

  void Insert(const char* sql, int64_t report,
              std::initializer_list<std::variant<std::string, int64_t>> values) {
    Statement statement(db_, sql);
    statement.Bind(1, report);
    int index = 2;
    for (const auto& value : values) {
      if (const auto* text = std::get_if<std::string>(&value))
        statement.Bind(index++, Utf8(*text));
      else
        statement.Bind(index++, std::get<int64_t>(value));
    }
    statement.Step();
  }

 private:
  Database& db_;
  const CodePage& text_;
};

int64_t AsInt(uint64_t value) { return static_cast<int64_t>(value); }

}  // namespace

ReportStore::ReportStore(const std::string& path, bool create) : db_(path, create) {
  db_.Execute("PRAGMA foreign_keys = ON");
  CheckVersion(db_, path);
}

ReportStore::Added ReportStore::Add(const std::string& reportPath, const CodePage& codePage) {
  const std::string digest = FileSha256(reportPath);
  {
    Statement known(db_, "SELECT id FROM reports WHERE digest = ?");
    if (known.Bind(1, digest).Step()) return Added::kKnown;
  }
  const TriageResult result = TriageFile(reportPath, true);
  const PcIdentity identity = ReadPcIdentity(reportPath);
  StoreRecordReader records;
  for (const ReportSection& section : result.sections)
    for (const QuotedLine& line : section.lines)
      records.Feed(line.number, line.text, section.section, section.title.c_str());
  const StoreRecords rows = records.Take();

  Transaction transaction(db_);
  Rows insert(db_, ReportCodePage(result, codePage));
  {
    Statement report(db_,
                     "INSERT INTO reports (file_name, digest, report_date, pc, scanner_serial, os, "
                     "product_version, line_count) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    report.Bind(1, insert.Utf8(reportPath)).Bind(2, digest).Bind(3, identity.date);
    report.Bind(4, identity.Pc()).Bind(5, insert.Utf8(identity.scannerSerial));
    report.Bind(6, insert.Utf8(identity.os)).Bind(7, insert.Utf8(identity.productVersion));
    report.Bind(8, AsInt(result.lineCount)).Step();
  }
  const int64_t id = sqlite3_last_insert_rowid(db_.get());
  for (const Finding& finding : result.findings)
    insert.Insert("INSERT INTO findings VALUES (?, ?, ?, ?, ?, ?, ?)", id,
                  {FindingCode(finding), std::string(SeverityName(finding.severity)),
                   FindingSection(finding), AsInt(FindingLine(finding)), finding.message,
                   finding.lines.empty() ? std::string() : finding.lines.front().text});
  for (const ProductFileRow& file : rows.files)
    insert.Insert("INSERT INTO product_files VALUES (?, ?, ?, ?, ?, ?, ?)", id,
                  {file.path, file.version, file.size, file.modified, file.md5, AsInt(file.line)});
  for (const DeviceRow& device : rows.devices)
    insert.Insert("INSERT INTO devices VALUES (?, ?, ?, ?, ?, ?, ?)", id,
                  {device.section, device.name, device.deviceId, device.problemCode,
                   device.problemName, AsInt(device.line)});
  for (const SoftwareRow& software : rows.software)
    insert.Insert("INSERT INTO software VALUES (?, ?, ?, ?, ?)", id,
                  {software.name, software.version, software.installDate, AsInt(software.line)});
  for (const EventRow& event : rows.events)
    insert.Insert("INSERT INTO events VALUES (?, ?, ?, ?, ?, ?)", id,
                  {event.log, event.time, event.source, event.message, AsInt(event.line)});
  int64_t ordinal = 0;
  for (const ReportSection& section : result.sections) {
    std::string body;
    for (const QuotedLine& line : section.lines) body += line.text + "\n";
    insert.Insert("INSERT INTO report_sections VALUES (?, ?, ?, ?, ?, ?)", id,
                  {ordinal++, static_cast<int64_t>(section.section), section.title,
                   AsInt(section.lines.empty() ? 0 : section.lines.front().number), body});
  }
  transaction.Commit();
  return Added::kStored;
}

std::vector<ReportStore::StoredReport> ReportStore::ReportsOf(const std::string& mac) {
  // The PC is every report that shares an identifying MAC address with
  // another of its reports: a swapped adapter leaves one of them in common.
  // The scanner's serial plays no part: a scanner moves between PCs.
  std::set<std::string> macs = {mac};
  std::set<std::string> asked;
  std::map<int64_t, StoredReport> found;
  while (asked.size() < macs.size()) {
    std::string next;
    for (const std::string& known : macs)
      if (!asked.count(known)) next = known;
    asked.insert(next);
    Statement select(db_,
                     "SELECT id, file_name, coalesce(report_date, ''), pc FROM reports "
                     "WHERE instr(',' || pc || ',', ',' || ?1 || ',') > 0");
    select.Bind(1, next);
    while (select.Step()) {
      found[select.Int(0)] = {select.Int(0), select.Text(1), select.Text(2)};
      const std::string pc = select.Text(3);
      for (size_t begin = 0; begin <= pc.size();) {
        const size_t end = std::min(pc.find(',', begin), pc.size());
        const std::string other = NormalizedMac(std::string_view(pc).substr(begin, end - begin));
        if (!other.empty()) macs.insert(other);
        begin = end + 1;
      }
    }
  }
  std::vector<StoredReport> reports;
  for (auto& [id, report] : found) reports.push_back(std::move(report));
  std::stable_sort(reports.begin(), reports.end(), [](const StoredReport& a, const StoredReport& b) {
    return a.date < b.date;
  });
  return reports;
}

TriageResult ReportStore::ResultOf(int64_t reportId) {
  TriageResult result;
  Statement findings(db_,
                     "SELECT code, severity, section, line, message, text FROM findings "
                     "WHERE report_id = ? ORDER BY rowid");
  findings.Bind(1, reportId);
  while (findings.Step()) {
    Finding finding;
    finding.code = findings.Text(0);
    const std::string severity = findings.Text(1);
    for (const Severity known : {Severity::kCritical, Severity::kWarning, Severity::kInfo})
      if (severity == SeverityName(known)) finding.severity = known;
    finding.section = findings.Text(2);
    finding.message = findings.Text(4);
    QuotedLine line;
    line.number = static_cast<uint64_t>(findings.Int(3));
    line.text = findings.Text(5);
    finding.lines.push_back(std::move(line));
    result.findings.push_back(std::move(finding));
  }
  Statement sections(db_,
                     "SELECT section, title, first_line, body FROM report_sections "
                     "WHERE report_id = ? ORDER BY ordinal");
  sections.Bind(1, reportId);
  while (sections.Step()) {
    ReportSection section;
    section.section = static_cast<Section>(sections.Int(0));
    section.title = sections.Text(1);
    uint64_t number = static_cast<uint64_t>(sections.Int(2));
    const std::string body = sections.Text(3);
    for (size_t begin = 0; begin < body.size();) {
      const size_t end = body.find('\n', begin);
      QuotedLine line;
      line.number = number++;
      line.text = body.substr(begin, end - begin);
      section.lines.push_back(std::move(line));
      begin = end + 1;
    }
    result.sections.push_back(std::move(section));
  }
  result.encoding = TextEncoding::kUtf8Bom;  // the store holds UTF-8
  return result;
}

}  // namespace triage

#include "triage/store/report_store.h"

#include <algorithm>
#include <string_view>
#include <variant>

#include "triage/input/code_page.h"
#include "triage/fleet/fleet_finding.h"
#include "triage/output/output.h"
#include "triage/scan/pc_identity.h"
#include "triage/input/sha256.h"
#include "triage/store/store_records.h"
#include "triage/scan/triage.h"

namespace triage {
namespace {

int64_t SingleInt(Database& db, const char* sql) {
  Statement statement(db, sql);
  return statement.Step() ? statement.Int(0) : 0;
}

// The tables and triggers, as SQLite keeps their text: what decides what
// the store's rows are and what an insert does. Indexes and views a user
// added for queries change neither; SQLite's own tables (ANALYZE's) are left
// out.
std::string SchemaObjects(Database& db) {
  Statement objects(db,
                    "SELECT type || ' ' || name || ' ' || coalesce(sql, '') FROM sqlite_master "
                    "WHERE type IN ('table', 'trigger') AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                    "ORDER BY type, name");
  std::string text;
  while (objects.Step()) text += objects.Text(0) + "\n";
  return text;
}

const std::string& SchemaFileObjects() {
  static const std::string objects = [] {
    Database db(":memory:", "the store's schema");
    db.Execute(kStoreSchemaSql);
    return SchemaObjects(db);
  }();
  return objects;
}

void Mark(Database& db) {
  db.Execute("PRAGMA application_id = " +
             std::to_string(static_cast<int32_t>(kStoreApplicationId)));
}

// Read under the transaction's lock, so that another run that makes the
// schema at the same time is waited for, not raced.
void CheckStore(Database& db, const StoreFile& file, const std::string& name,
                ReportStore::Use use) {
  const bool write = use == ReportStore::Use::kWrite;
  Transaction transaction(db, write ? Transaction::Kind::kWrite : Transaction::Kind::kRead);
  if (file.Empty()) {
    if (!write) throw StoreError(name + ": no report stored yet");
    db.Execute(kStoreSchemaSql);
    Mark(db);
    transaction.Commit();
    return;
  }
  StoreHeader header;
  header.sqlite = true;
  header.userVersion = static_cast<uint32_t>(SingleInt(db, "PRAGMA user_version"));
  header.applicationId = static_cast<uint32_t>(SingleInt(db, "PRAGMA application_id"));
  if (const auto refusal = StoreRefusal(header)) throw StoreError(name + ": " + *refusal);
  if (header.applicationId == kStoreApplicationId) return;
  // A store made before stores were marked has exactly the schema's tables,
  // and no trigger.
  if (SchemaObjects(db) != SchemaFileObjects())
    throw StoreError(name + ": not a store of diagsnap reports; it is left unchanged");
  if (!write) return;
  Mark(db);
  transaction.Commit();
}

bool IsKnown(Database& db, const std::string& digest) {
  Statement known(db, "SELECT id FROM reports WHERE digest = ?");
  return known.Bind(1, digest).Step();
}

// A stored line cut as the triage cuts a report's: a damaged row may hold
// one of any length.
QuotedLine StoredLine(std::string_view text, uint64_t number) {
  QuotedLine line;
  line.number = number;
  line.text = std::string(text.substr(0, kLineLimit));
  line.cut = text.size() > kLineLimit;
  line.length = text.size();
  return line;
}

// A stored section's body, its lines each ended by '\n', which a damaged
// one may lack at its end.
std::vector<QuotedLine> StoredLines(std::string_view body, uint64_t number) {
  std::vector<QuotedLine> lines;
  while (!body.empty()) {
    const size_t end = std::min(body.find('\n'), body.size());
    lines.push_back(StoredLine(body.substr(0, end), number++));
    body.remove_prefix(std::min(end + 1, body.size()));
  }
  return lines;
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

ReportStore::ReportStore(const std::string& name, Use use)
    : name_(name), file_(name, use == Use::kWrite), db_(file_.path(), name) {
  file_.CheckUnchanged(name);
  db_.Execute("PRAGMA foreign_keys = ON");
  CheckStore(db_, file_, name, use);
}

ReportStore::Added ReportStore::Add(const std::string& reportPath, const CodePage& codePage) {
  const std::string digest = FileSha256(reportPath);
  if (IsKnown(db_, digest)) return Added::kKnown;
  const TriageResult result = TriageFile(reportPath, true);
  const PcIdentity identity = ReadPcIdentity(reportPath);
  StoreRecordReader records;
  for (const ReportSection& section : result.sections)
    for (const QuotedLine& line : section.lines)
      records.Feed(line.number, line.text, section.section, section.title.c_str());
  const StoreRecords rows = records.Take();

  Transaction transaction(db_);
  // Another run may have stored it since it was looked up.
  if (IsKnown(db_, digest)) return Added::kKnown;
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

std::vector<ReportStore::StoredReport> ReportStore::ReportsOf(const std::string& pc) {
  Statement select(db_,
                   "SELECT id, file_name, coalesce(report_date, '') FROM reports "
                   "WHERE pc = ?1 OR scanner_serial = ?1 OR instr(',' || pc || ',', ',' || ?1 || ',') > 0 "
                   "ORDER BY report_date, id");
  select.Bind(1, pc);
  std::vector<StoredReport> reports;
  while (select.Step()) reports.push_back({select.Int(0), select.Text(1), select.Text(2)});
  return reports;
}

TriageResult ReportStore::ResultOf(int64_t reportId) {
  const auto damaged = [this, reportId](const char* what) {
    return StoreError(name_ + ": report " + std::to_string(reportId) + " is damaged in the store: " +
                      what);
  };
  TriageResult result;
  Statement findings(db_,
                     "SELECT code, severity, section, line, message, text FROM findings "
                     "WHERE report_id = ? ORDER BY rowid");
  findings.Bind(1, reportId);
  while (findings.Step()) {
    Finding finding;
    finding.code = findings.Text(0);
    const std::string severity = findings.Text(1);
    bool known = false;
    for (const Severity level : {Severity::kCritical, Severity::kWarning, Severity::kInfo}) {
      if (severity != SeverityName(level)) continue;
      finding.severity = level;
      known = true;
    }
    if (!known) throw damaged("a finding of no known severity");
    finding.section = findings.Text(2);
    finding.message = findings.Text(4);
    if (findings.Int(3) < 0) throw damaged("a finding on a negative line");
    finding.lines.push_back(StoredLine(findings.Text(5), static_cast<uint64_t>(findings.Int(3))));
    result.findings.push_back(std::move(finding));
  }
  Statement sections(db_,
                     "SELECT section, title, first_line, body FROM report_sections "
                     "WHERE report_id = ? ORDER BY ordinal");
  sections.Bind(1, reportId);
  while (sections.Step()) {
    ReportSection section;
    const int64_t kind = sections.Int(0);
    if (kind < 0 || kind > static_cast<int64_t>(Section::kSystemEvents))
      throw damaged("a section of no known kind");
    if (sections.Int(2) < 0) throw damaged("a section on a negative line");
    section.section = static_cast<Section>(kind);
    section.title = sections.Text(1);
    section.lines = StoredLines(sections.Text(3), static_cast<uint64_t>(sections.Int(2)));
    result.sections.push_back(std::move(section));
  }
  result.encoding = TextEncoding::kUtf8Bom;  // the store holds UTF-8
  return result;
}

}  // namespace triage

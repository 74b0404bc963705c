#include "triage/store/report_store.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <variant>

#include "triage/input/code_page.h"
#include "triage/fleet/fleet_finding.h"
#include "triage/output/output.h"
#include "triage/scan/pc_identity.h"
#include "triage/input/sha256.h"
#include "triage/store/store_records.h"
#include "triage/scan/triage.h"
#include "triage/store/store_header.h"

namespace triage {
namespace {

bool IsKnown(StoreEngine& db, const std::string& digest) {
  return db.Run("SELECT id FROM reports WHERE digest = $1", {digest})->Next();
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
  Rows(StoreEngine& db, const CodePage& codePage) : db_(db), text_(codePage) {}
  std::string Utf8(std::string_view text) const { return text_.ToUtf8(text); }

  void Insert(const char* sql, int64_t report, std::initializer_list<StoreValue> values) {
    std::vector<StoreValue> bound{report};
    for (const StoreValue& value : values) {
      if (const auto* text = std::get_if<std::string>(&value))
        bound.emplace_back(Utf8(*text));
      else
        bound.push_back(value);
    }
    db_.Run(sql, bound);
  }

 private:
  StoreEngine& db_;
  const CodePage& text_;
};

int64_t AsInt(uint64_t value) { return static_cast<int64_t>(value); }

// A section's body goes to the store in parts of about this many bytes, so
// that a long one (a product log, an event log) is never held whole.
constexpr size_t kSectionPartBytes = 1 << 20;

void InsertFindings(Rows& insert, int64_t id, const std::vector<Finding>& findings) {
  for (const Finding& finding : findings)
    insert.Insert("INSERT INTO findings (report_id, code, severity, section, line, message, text) "
                  "VALUES ($1, $2, $3, $4, $5, $6, $7)", id,
                  {FindingCode(finding), std::string(SeverityName(finding.severity)),
                   FindingSection(finding), AsInt(FindingLine(finding)), finding.message,
                   finding.lines.empty() ? std::string() : finding.lines.front().text});
}

void InsertRecords(Rows& insert, int64_t id, const StoreRecords& rows) {
  for (const ProductFileRow& file : rows.files)
    insert.Insert("INSERT INTO product_files (report_id, path, version, size, modified, md5, line) "
                  "VALUES ($1, $2, $3, $4, $5, $6, $7)", id,
                  {file.path, file.version, file.size, file.modified, file.md5, AsInt(file.line)});
  for (const DeviceRow& device : rows.devices)
    insert.Insert("INSERT INTO devices (report_id, section, name, device_id, problem_code, "
                  "problem_name, line) VALUES ($1, $2, $3, $4, $5, $6, $7)", id,
                  {device.section, device.name, device.deviceId, device.problemCode,
                   device.problemName, AsInt(device.line)});
  for (const SoftwareRow& software : rows.software)
    insert.Insert("INSERT INTO software (report_id, name, version, install_date, line) "
                  "VALUES ($1, $2, $3, $4, $5)", id,
                  {software.name, software.version, software.installDate, AsInt(software.line)});
  for (const EventRow& event : rows.events)
    insert.Insert("INSERT INTO events (report_id, log, event_time, source, message, line) "
                  "VALUES ($1, $2, $3, $4, $5, $6)", id,
                  {event.log, event.time, event.source, event.message, AsInt(event.line)});
}

// The report read once more, line by line: each section's rows go to the
// store as the section ends, its body in parts as it grows, and the record
// rows with them; nothing of a section it has passed is kept.
class SectionWriter {
 public:
  SectionWriter(Rows& insert, int64_t id) : insert_(insert), id_(id) {}

  void Feed(uint64_t number, std::string_view line, const SectionStart* opened) {
    if (opened) {
      Flush();
      section_ = opened->section;
      title_ = opened->title;
      part_ = 0;
    } else if (!begun_) {
      section_ = Section::kTitle;
      title_ = kReportTitleName;
    }
    begun_ = true;
    if (body_.empty()) firstLine_ = number;
    body_.append(line).push_back('\n');
    records_.Feed(number, line, section_, title_.c_str());
    if (body_.size() >= kSectionPartBytes) Flush();
  }

  void Finish() {
    Flush();
    InsertRecords(insert_, id_, records_.Take());
  }

 private:
  // The section's lines since its last part, and the rows read with them.
  void Flush() {
    if (!begun_) return;
    if (!body_.empty() || part_ == 0) {
      insert_.Insert("INSERT INTO report_sections (report_id, ordinal, section, title, "
                     "first_line, body, part) VALUES ($1, $2, $3, $4, $5, $6, $7)", id_,
                     {ordinal_++, static_cast<int64_t>(section_), title_, AsInt(firstLine_),
                      body_, part_++});
    }
    body_.clear();
    firstLine_ = 0;
    InsertRecords(insert_, id_, records_.TakeRows());
  }

  Rows& insert_;
  const int64_t id_;
  StoreRecordReader records_;
  bool begun_ = false;
  Section section_ = Section::kTitle;
  std::string title_;
  std::string body_;
  uint64_t firstLine_ = 0;
  int64_t ordinal_ = 0, part_ = 0;
};

}  // namespace

ReportStore::ReportStore(const std::string& store, Use use, bool migrate)
    : engine_(OpenStoreEngine(store, {use == Use::kWrite, migrate})) {}

ReportStore::Added ReportStore::Add(const std::string& reportPath, const CodePage& codePage) {
  // One reading gives the digest, so that a report already stored is read
  // no further.
  return AddRead(reportPath, codePage, [&](const TriagedVisitor& triaged,
                                           const ReportLineVisitor& reread) {
    TriageFleetReportThenReread(
        reportPath, [&](const std::string& digest) { return IsKnown(*engine_, digest); },
        [&](const FleetReport& report) { triaged(report.digest, report.result, report.identity); },
        reread);
  });
}

ReportStore::Added ReportStore::AddText(const std::string& name, std::string_view bytes,
                                        const CodePage& codePage) {
  Sha256 sha;
  sha.Update(bytes);
  const std::string digest = sha.HexDigest();
  if (IsKnown(*engine_, digest)) return Added::kKnown;
  return AddRead(name, codePage, [&](const TriagedVisitor& triaged,
                                     const ReportLineVisitor& reread) {
    TriageTextThenReread(
        bytes, name,
        [&](const TriageResult& result) { triaged(digest, result, PcIdentityOfText(bytes)); },
        {reread});
  });
}

ReportStore::Added ReportStore::AddRead(const std::string& name, const CodePage& codePage,
                                        const ReportReading& read) {
  StoreEngine& db = *engine_;
  // The transaction begins once the findings are read, and holds while the
  // sections are read and written.
  std::optional<StoreTransaction> transaction;
  std::optional<Rows> insert;
  std::optional<SectionWriter> sections;
  const TriagedVisitor triaged = [&](const std::string& digest, const TriageResult& result,
                                     const PcIdentity& identity) {
    transaction.emplace(db, true);
    insert.emplace(db, ReportCodePage(result, codePage));
    // Another run may have stored it since it was looked up: then no row
    // comes back, and nothing else is written.
    const auto report = db.Run(
        "INSERT INTO reports (file_name, digest, report_date, pc, scanner_serial, os, "
        "product_version, line_count) VALUES ($1, $2, $3, $4, $5, $6, $7, $8) "
        "ON CONFLICT (digest) DO NOTHING RETURNING id",
        {insert->Utf8(name), digest, identity.date, identity.Pc(),
         insert->Utf8(identity.scannerSerial), insert->Utf8(identity.os),
         insert->Utf8(identity.productVersion), AsInt(result.lineCount)});
    if (!report->Next()) return;
    const int64_t id = report->Int(0);
    InsertFindings(*insert, id, result.findings);
    sections.emplace(*insert, id);
  };
  const ReportLineVisitor reread = [&](uint64_t number, std::string_view line,
                                       const SectionStart* opened, Section) {
    if (sections) sections->Feed(number, line, opened);
  };
  read(triaged, reread);
  if (!sections) return Added::kKnown;
  sections->Finish();
  transaction->Commit();
  return Added::kStored;
}

bool ReportStore::MessageRead(const std::string& messageId) {
  if (engine_->version() < kArrivalsVersion) return false;
  return engine_->Run("SELECT 1 FROM arrivals WHERE message_id = $1", {messageId})->Next();
}

void ReportStore::AddArrivals(const Arrival& arrival, const std::vector<ArrivedReport>& reports) {
  StoreTransaction transaction(*engine_, true);
  for (const ArrivedReport& report : reports)
    engine_->Run(
        "INSERT INTO arrivals (report_id, digest, message_id, sent_at, sender, subject, "
        "case_number, part) SELECT id, digest, $2, $3, $4, $5, $6, $7 FROM reports "
        "WHERE digest = $1 ON CONFLICT (digest, message_id) DO NOTHING",
        {report.digest, arrival.messageId, arrival.date, arrival.sender, arrival.subject,
         arrival.caseNumber, report.part});
  transaction.Commit();
}

std::vector<ReportStore::Arrival> ReportStore::ArrivalsOf(int64_t reportId) {
  std::vector<Arrival> arrivals;
  if (engine_->version() < kArrivalsVersion) return arrivals;
  const auto rows = engine_->Run(
      "SELECT message_id, coalesce(sent_at, ''), coalesce(sender, ''), coalesce(subject, ''), "
      "coalesce(case_number, '') FROM arrivals WHERE report_id = $1 ORDER BY sent_at, message_id",
      {reportId});
  while (rows->Next())
    arrivals.push_back({rows->Text(0), rows->Text(1), rows->Text(2), rows->Text(3), rows->Text(4)});
  return arrivals;
}

bool ReportStore::InCase(int64_t reportId, const std::string& caseNumber) {
  if (caseNumber.empty()) return true;
  if (engine_->version() < kArrivalsVersion) return false;
  return engine_
      ->Run("SELECT 1 FROM arrivals WHERE report_id = $1 AND case_number = $2",
            {reportId, caseNumber})
      ->Next();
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
    // ",MAC," within ",pc,", found by replace(), which both engines have, so
    // that the value is never a pattern.
    const auto rows = engine_->Run(
        "SELECT id, file_name, coalesce(report_date, ''), pc FROM reports WHERE "
        "length(replace(',' || pc || ',', ',' || CAST($1 AS TEXT) || ',', '')) < length(pc) + 2",
        {next});
    while (rows->Next()) {
      found[rows->Int(0)] = {rows->Int(0), rows->Text(1), rows->Text(2), {}};
      const std::string pc = rows->Text(3);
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

std::vector<ReportStore::StoredReport> ReportStore::AllReports() {
  const auto rows = engine_->Run(
      "SELECT id, file_name, coalesce(report_date, ''), digest FROM reports "
      "ORDER BY report_date, id",
      {});
  std::vector<StoredReport> reports;
  while (rows->Next()) reports.push_back({rows->Int(0), rows->Text(1), rows->Text(2), rows->Text(3)});
  return reports;
}

PcIdentity ReportStore::IdentityOf(int64_t reportId) {
  const auto rows = engine_->Run(
      "SELECT coalesce(report_date, ''), pc, coalesce(scanner_serial, ''), coalesce(os, ''), "
      "coalesce(product_version, '') FROM reports WHERE id = $1",
      {reportId});
  PcIdentity identity;
  if (!rows->Next()) return identity;
  identity.date = rows->Text(0);
  const std::string pc = rows->Text(1);
  if (pc != kUnidentifiedPc) {
    size_t begin = 0;
    while (begin < pc.size()) {
      const size_t end = std::min(pc.find(',', begin), pc.size());
      if (end > begin) identity.macs.push_back(pc.substr(begin, end - begin));
      begin = end + 1;
    }
  }
  identity.scannerSerial = rows->Text(2);
  identity.os = rows->Text(3);
  identity.productVersion = rows->Text(4);
  return identity;
}

TriageResult ReportStore::ResultOf(int64_t reportId) {
  const auto damaged = [this, reportId](const char* what) {
    return StoreError(name() + ": report " + std::to_string(reportId) + " is damaged in the store: " +
                      what);
  };
  TriageResult result;
  const auto rows = engine_->Run(
      "SELECT code, severity, section, line, message, text FROM findings "
      "WHERE report_id = $1 ORDER BY rowid",
      {reportId});
  StoreRows& findings = *rows;
  while (findings.Next()) {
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
  const auto sectionRows = engine_->Run(
      "SELECT section, title, first_line, body, part FROM report_sections "
      "WHERE report_id = $1 ORDER BY ordinal",
      {reportId});
  StoreRows& sections = *sectionRows;
  while (sections.Next()) {
    const int64_t kind = sections.Int(0);
    if (kind < 0 || kind > static_cast<int64_t>(Section::kSystemEvents))
      throw damaged("a section of no known kind");
    if (sections.Int(2) < 0) throw damaged("a section on a negative line");
    std::vector<QuotedLine> lines =
        StoredLines(sections.Text(3), static_cast<uint64_t>(sections.Int(2)));
    // A part after the first continues the section of the row before it.
    if (sections.Int(4) > 0) {
      if (result.sections.empty() ||
          result.sections.back().section != static_cast<Section>(kind))
        throw damaged("a section's part without its section");
      auto& whole = result.sections.back().lines;
      whole.insert(whole.end(), std::make_move_iterator(lines.begin()),
                   std::make_move_iterator(lines.end()));
      continue;
    }
    ReportSection section;
    section.section = static_cast<Section>(kind);
    section.title = sections.Text(1);
    section.lines = std::move(lines);
    result.sections.push_back(std::move(section));
  }
  result.encoding = TextEncoding::kUtf8Bom;  // the store holds UTF-8
  return result;
}

}  // namespace triage

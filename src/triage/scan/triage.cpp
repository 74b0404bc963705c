#include "triage/scan/triage.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "triage/input/open_file.h"
#include "triage/input/sha256.h"
#include "triage/layout/report_layout.h"
#include "triage/scan/report_scanner.h"
#include "triage/layout/text_match.h"

namespace triage {
namespace {

// The first lines hold the title; a report's are short, and a file whose
// first line is overlong is none.
bool LooksLikeNoReport(const LineReader& reader) { return reader.cut(); }

ReportLayout FindLayout(LineReader& reader) {
  LayoutFinder finder;
  std::string_view line;
  bool titleSeen = false;
  while (reader.Next(line)) {
    if (!titleSeen) {
      // Not a report: the second reading says so.
      if (LooksLikeNoReport(reader) || reader.lineNumber() > kTitleSearchLines) break;
      titleSeen = StartsWith(line, kReportTitlePrefix);
    }
    finder.Feed(line);
  }
  return finder.Finish();
}

TriageResult Read(LineReader& reader, const ReportLayout& layout, const std::string& name,
                  SectionSink* sections, PcIdentityLines* identity = nullptr) {
  ReportScanner scanner(layout);
  std::optional<SectionSplitter> splitter;
  if (sections) splitter.emplace(layout, *sections);
  std::string_view line;
  while (reader.Next(line)) {
    if (!scanner.titleSeen() && reader.cut()) break;
    if (identity) identity->Feed(reader.lineNumber(), line);
    scanner.Feed(line, reader.cut(), reader.length());
    if (splitter) splitter->Feed({reader.lineNumber(), line, reader.cut(), reader.length()});
    if (scanner.notAReport()) break;
  }
  if (reader.readFailed()) throw TriageError(name + ": cannot read the file");
  if (!scanner.titleSeen())
    throw TriageError(name + ": not a diagsnap report (no \"" + kReportTitleName +
                      "\" title at its start)");
  if (splitter) splitter->Finish();
  TriageResult result;
  result.findings = scanner.Finish(reader.endedWithLineEnd());
  result.lineCount = reader.lineNumber();
  result.encoding = reader.encoding();
  return result;
}

TriageResult Read(LineReader& reader, const ReportLayout& layout, const std::string& name,
                  bool withSections) {
  if (!withSections) return Read(reader, layout, name, nullptr);
  SectionKeeper keeper;
  TriageResult result = Read(reader, layout, name, &keeper);
  result.sections = keeper.Take();
  return result;
}

// The standard input is read once: it is kept in a temporary file, not in
// memory, for the second reading.
OpenedFile SpooledStandardInput() {
  OpenedFile spool(std::tmpfile());
  if (!spool) throw TriageError("-: cannot keep the standard input: " + std::string(std::strerror(errno)));
  std::vector<char> chunk(1 << 16);
  for (;;) {
    const size_t got = std::fread(chunk.data(), 1, chunk.size(), stdin);
    if (got == 0) break;
    if (std::fwrite(chunk.data(), 1, got, spool.get()) != got)
      throw TriageError("-: cannot keep the standard input: " + std::string(std::strerror(errno)));
  }
  if (std::ferror(stdin)) throw TriageError("-: cannot read the standard input");
  return spool;
}

// The report's file, the standard input kept in a temporary one.
OpenedFile OpenReport(const std::string& path) {
  OpenedFile file;
  if (path == "-") {
    file = SpooledStandardInput();
  } else {
    file.reset(std::fopen(path.c_str(), "rb"));
    if (!file) throw TriageError(path + ": cannot open: " + std::strerror(errno));
  }
  std::rewind(file.get());
  return file;
}

ReportLayout LayoutOf(std::FILE* file, const std::string& path) {
  LineReader reader(file);
  ReportLayout layout = FindLayout(reader);
  if (reader.readFailed()) throw TriageError(path + ": cannot read the file");
  std::rewind(file);
  return layout;
}

// Reads the report once more from its start, line by line.
template <typename Visit>
void Reread(std::FILE* file, const std::string& path, Visit visit) {
  std::rewind(file);
  LineReader reader(file);
  std::string_view line;
  while (reader.Next(line)) visit(reader, line);
  if (reader.readFailed()) throw TriageError(path + ": cannot read the file");
}

// Each line of a text once more, with the section it opens and the one it
// stands in.
void RereadText(std::string_view text, const ReportLayout& layout, const ReportLineVisitor& visit) {
  LineReader reader(text);
  SectionTracker tracker(layout);
  std::string_view line;
  while (reader.Next(line)) {
    const SectionStart* opened = tracker.Open(reader.lineNumber(), line);
    visit(reader.lineNumber(), line, opened, tracker.current());
  }
}

}  // namespace

TriageResult TriageFile(const std::string& path, bool withSections) {
  const OpenedFile file = OpenReport(path);
  const ReportLayout layout = LayoutOf(file.get(), path);
  LineReader reader(file.get());
  return Read(reader, layout, path, withSections);
}

TriageResult TriageFile(const std::string& path, SectionSink& sections) {
  const OpenedFile file = OpenReport(path);
  const ReportLayout layout = LayoutOf(file.get(), path);
  LineReader reader(file.get());
  return Read(reader, layout, path, &sections);
}

void TriageFileThenReread(const std::string& path,
                          const std::function<void(const TriageResult&)>& triaged,
                          const std::vector<ReportLineVisitor>& rereads) {
  const OpenedFile file = OpenReport(path);
  const ReportLayout layout = LayoutOf(file.get(), path);
  {
    LineReader reader(file.get());
    triaged(Read(reader, layout, path, false));
  }
  for (const ReportLineVisitor& visit : rereads) {
    SectionTracker tracker(layout);
    Reread(file.get(), path, [&](const LineReader& reader, std::string_view line) {
      const SectionStart* opened = tracker.Open(reader.lineNumber(), line);
      visit(reader.lineNumber(), line, opened, tracker.current());
    });
  }
}

void TriageFileThenSections(const std::string& path,
                            const std::function<void(const TriageResult&)>& triaged,
                            SectionSink& sections) {
  const OpenedFile file = OpenReport(path);
  const ReportLayout layout = LayoutOf(file.get(), path);
  {
    LineReader reader(file.get());
    triaged(Read(reader, layout, path, false));
  }
  SectionSplitter splitter(layout, sections);
  Reread(file.get(), path, [&](const LineReader& reader, std::string_view line) {
    splitter.Feed({reader.lineNumber(), line, reader.cut(), reader.length()});
  });
  splitter.Finish();
}

void TriageTextThenReread(std::string_view text, const std::string& name,
                          const std::function<void(const TriageResult&)>& triaged,
                          const std::vector<ReportLineVisitor>& rereads) {
  LineReader first(text);
  const ReportLayout layout = FindLayout(first);
  {
    LineReader reader(text);
    triaged(Read(reader, layout, name, false));
  }
  for (const ReportLineVisitor& visit : rereads) RereadText(text, layout, visit);
}

namespace {

// A fleet report's findings and its PC's identity, from one reading.
void ReadFindingsAndIdentity(LineReader& reader, const ReportLayout& layout,
                             const std::string& name, FleetReport& report) {
  PcIdentityLines identity;
  report.result = Read(reader, layout, name, nullptr, &identity);
  report.identity = identity.Take();
}

// The fleet report of an open file, its layout kept in `layout` for a
// reading after it.
FleetReport ReadFleetReport(std::FILE* file, const std::string& path,
                            const std::function<bool(const std::string& digest)>& isCopy,
                            ReportLayout& layout) {
  FleetReport report;
  {
    Sha256 sha;
    LineReader reader(file);
    reader.DigestInto(sha);
    layout = FindLayout(reader);
    // What is no report ends the layout's reading early; its digest is of
    // the whole file still.
    reader.ReadRest();
    if (reader.readFailed()) throw TriageError(path + ": cannot read the file");
    report.digest = sha.HexDigest();
  }
  report.copy = isCopy(report.digest);
  if (report.copy) return report;
  std::rewind(file);
  LineReader reader(file);
  ReadFindingsAndIdentity(reader, layout, path, report);
  return report;
}

}  // namespace

FleetReport TriageFleetReport(const std::string& path,
                              const std::function<bool(const std::string& digest)>& isCopy) {
  const OpenedFile file = OpenForReading(path);
  if (!file) throw TriageError(path + ": cannot open");
  ReportLayout layout;
  return ReadFleetReport(file.get(), path, isCopy, layout);
}

void TriageFleetReportThenReread(const std::string& path,
                                 const std::function<bool(const std::string& digest)>& isCopy,
                                 const std::function<void(const FleetReport&)>& triaged,
                                 const ReportLineVisitor& reread) {
  const OpenedFile file = OpenForReading(path);
  if (!file) throw TriageError(path + ": cannot open");
  ReportLayout layout;
  const FleetReport report = ReadFleetReport(file.get(), path, isCopy, layout);
  if (report.copy) return;
  triaged(report);
  SectionTracker tracker(layout);
  Reread(file.get(), path, [&](const LineReader& reader, std::string_view line) {
    const SectionStart* opened = tracker.Open(reader.lineNumber(), line);
    reread(reader.lineNumber(), line, opened, tracker.current());
  });
}

FleetReport TriageFleetText(std::string_view text, const std::string& name,
                            const std::function<bool(const std::string& digest)>& isCopy) {
  FleetReport report;
  Sha256 sha;
  sha.Update(text);
  report.digest = sha.HexDigest();
  report.copy = isCopy(report.digest);
  if (report.copy) return report;
  LineReader first(text);
  const ReportLayout layout = FindLayout(first);
  LineReader reader(text);
  ReadFindingsAndIdentity(reader, layout, name, report);
  return report;
}

TriageResult TriageText(std::string_view text, const std::string& name, bool withSections) {
  LineReader first(text);
  const ReportLayout layout = FindLayout(first);
  LineReader reader(text);
  return Read(reader, layout, name, withSections);
}

}  // namespace triage

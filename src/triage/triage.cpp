#include "triage/triage.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>

#include "triage/line_reader.h"
#include "triage/report_scanner.h"

namespace triage {
namespace {

// The title and date lines are short; a first line longer than this is no
// report's.
constexpr size_t kTitleLineLimit = 64 * 1024;

TriageResult Read(LineReader& reader, const std::string& name, bool withSections) {
  ReportScanner scanner;
  SectionSplitter splitter;
  reader.SetLineLimit(kTitleLineLimit);
  std::string_view line;
  while (reader.Next(line)) {
    if (reader.overlong() && !scanner.titleSeen()) break;
    scanner.Feed(line);
    if (withSections) splitter.Feed(reader.lineNumber(), line);
    if (scanner.notAReport()) break;
    if (scanner.titleSeen()) reader.SetLineLimit(std::numeric_limits<size_t>::max());
  }
  if (reader.readFailed()) throw TriageError(name + ": cannot read the file");
  if (!scanner.titleSeen())
    throw TriageError(name + ": not a diagsnap report (no \"" + kReportTitleName +
                      "\" title at its start)");
  TriageResult result;
  result.findings = scanner.Finish(reader.endedWithLineEnd());
  if (withSections) result.sections = splitter.Take();
  result.lineCount = reader.lineNumber();
  return result;
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

TriageResult TriageFile(const std::string& path, bool withSections) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) throw TriageError(path + ": cannot open: " + std::strerror(errno));
  LineReader reader(file.get());
  return Read(reader, path, withSections);
}

TriageResult TriageText(std::string_view text, const std::string& name, bool withSections) {
  LineReader reader(text);
  return Read(reader, name, withSections);
}

}  // namespace triage

#include "triage/fleet/redaction.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <set>

#include "triage/fleet/fleet_errors.h"
#include "triage/input/code_page.h"
#include "triage/input/line_reader.h"
#include "triage/input/report_bytes.h"
#include "triage/layout/report_layout.h"
#include "triage/scan/pc_identity.h"
#include "triage/output/exit_codes.h"
#include "triage/layout/section_tracker.h"
#include "triage/layout/text_match.h"
#include "triage/scan/triage.h"

namespace triage {
namespace {

namespace fs = std::filesystem;

bool IsProductLog(Section section) {
  return section == Section::kProductLog || section == Section::kLogFile2 ||
         section == Section::kQuorraLog;
}

// The program's own lines that frame the sections (separators, headers,
// date lines, the event logs' fall-back warning) stay where they stand, even
// inside a product log: they hold nothing personal, and the triage finds the
// report's layout from them.
bool IsFramingLine(std::string_view line) {
  const std::string_view trimmed = TrimRight(line);
  if (trimmed == kSeparatorLine || trimmed == kClassicFallbackLine1 ||
      trimmed == kClassicFallbackLine2 || trimmed == TrimRight(kClassicFallbackLine3) ||
      StartsWith(trimmed, kDateLinePrefix))
    return true;
  for (const SectionStart& start : kSectionStarts)
    if (trimmed == TrimRight(start.line)) return true;
  return false;
}

// Each line of a report's text with its own line end ("\r\n", "\n" or none
// for a last line), and whether the product wrote it. The sections are
// found as the triage finds them: the event logs from the report's layout.
using LineVisitor = std::function<void(std::string_view line, std::string_view end,
                                       bool productLog, Section section)>;

template <typename Visit>
void ForEachRawLine(std::string_view text, Visit visit) {
  for (size_t begin = 0; begin < text.size();) {
    size_t end = text.find('\n', begin);
    const size_t next = end == std::string_view::npos ? text.size() : end + 1;
    if (end == std::string_view::npos) end = text.size();
    size_t lineEnd = end;
    if (lineEnd > begin && text[lineEnd - 1] == '\r') --lineEnd;
    visit(text.substr(begin, lineEnd - begin), text.substr(lineEnd, next - lineEnd));
    begin = next;
  }
}

void ForEachLine(std::string_view text, const LineVisitor& visit) {
  LayoutFinder finder;
  ForEachRawLine(text, [&](std::string_view line, std::string_view) { finder.Feed(line); });
  const ReportLayout layout = finder.Finish();
  SectionTracker tracker(layout);
  uint64_t number = 0;
  ForEachRawLine(text, [&](std::string_view line, std::string_view end) {
    const bool header = tracker.Open(++number, line) != nullptr;
    const bool productLog = !header && IsProductLog(tracker.current()) && !IsFramingLine(line);
    visit(line, end, productLog, tracker.current());
  });
}

}  // namespace

const char kProductLogPlaceholder[] = "[product log line removed]";

void Redaction::Learn(const std::string& path) {
  const ReportBytes report = LoadReportBytes(path);
  const CodePage ansi = *CodePage::Find(kDefaultCodePage);
  const bool inAnsi = report.encoding == TextEncoding::kAnsi;
  ForEachLine(report.text, [&](std::string_view line, std::string_view, bool productLog,
                               Section section) {
    if (productLog && !keepProductLogs_) return;
    FindPersonalValues(line, [&](PersonalKind kind, std::string_view value) {
      table_.Add(kind, value);
      // A product log may write the same name in UTF-8.
      if (inAnsi) table_.AddAlias(ansi.ToUtf8(value), value);
    });
    if (section == Section::kUsbControllers) {
      const std::string serial = ScannerSerialOf(line);
      if (!serial.empty()) table_.Add(PersonalKind::kSerial, serial);
    }
  });
}

void Redaction::Write(const std::string& path, const std::string& copyPath) const {
  const ReportBytes report = LoadReportBytes(path);
  ReportBytes copy;
  copy.encoding = report.encoding;
  copy.text.reserve(report.text.size());
  ForEachLine(report.text, [&](std::string_view line, std::string_view end, bool productLog,
                               Section) {
    if (productLog && !keepProductLogs_ && !line.empty())
      copy.text += kProductLogPlaceholder;
    else
      copy.text += table_.Replace(line);
    copy.text += end;
  });
  SaveReportBytes(copyPath, copy);
}

int RedactReports(const std::vector<std::string>& reports, const std::string& outDir,
                  const std::string& mapPath, bool keepProductLogs, std::ostream& err) {
  std::error_code error;
  fs::create_directories(outDir, error);
  if (!fs::is_directory(outDir)) {
    SayFleetError(outDir + ": cannot create the folder", err);
    return kExitBadInput;
  }
  Redaction redaction(keepProductLogs);
  int exitCode = kExitOk;
  std::vector<std::string> learned;
  for (const std::string& report : reports) {
    try {
      TriageFile(report, false);  // a file that is no report is not copied
      redaction.Learn(report);
      learned.push_back(report);
    } catch (const TriageError& failure) {
      SayFleetError(failure.what(), err);
      exitCode = kExitBadInput;
    }
  }
  // Reports of many PCs share their file name: later ones get a number.
  std::set<std::string> names;
  for (const std::string& report : learned) {
    const fs::path source(report);
    std::string name = source.filename().string();
    for (int n = 2; !names.insert(name).second; ++n)
      name = source.stem().string() + "-" + std::to_string(n) + source.extension().string();
    const fs::path copy = fs::path(outDir) / name;
    try {
      if (fs::exists(copy) && fs::equivalent(copy, source, error))
        throw TriageError(report + ": the copy would overwrite the report itself");
      redaction.Write(report, copy.string());
    } catch (const TriageError& failure) {
      SayFleetError(failure.what(), err);
      exitCode = kExitBadInput;
    }
  }
  if (!mapPath.empty()) {
    std::ofstream map(mapPath, std::ios::binary | std::ios::trunc);
    // The table holds the personal data itself: for its owner's eyes only.
    fs::permissions(mapPath, fs::perms::owner_read | fs::perms::owner_write, error);
    map << redaction.table().MapText();
    map.flush();
    if (!map) {
      SayFleetError(mapPath + ": cannot write", err);
      exitCode = kExitBadInput;
    }
  }
  return exitCode;
}

}  // namespace triage

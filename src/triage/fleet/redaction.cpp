#include "triage/fleet/redaction.h"

#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include "triage/fleet/fleet_errors.h"
#include "triage/fleet/new_file.h"
#include "triage/input/code_page.h"
#include "triage/input/line_reader.h"
#include "triage/input/report_bytes.h"
#include "triage/layout/report_layout.h"
#include "triage/output/exit_codes.h"
#include "triage/scan/pc_identity.h"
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

struct ReportLine {
  std::string_view text;
  std::string_view end;  // "\r\n", "\n" or none for a last line
  Section section = Section::kTitle;
  bool own = false;      // a header or frame line the program wrote where the layout has it
};

bool Is(const std::vector<ReportLine>& lines, uint64_t number, std::string_view text) {
  return number >= 1 && number <= lines.size() &&
         TrimRight(lines[number - 1].text) == TrimRight(text);
}

void MarkOwn(std::vector<ReportLine>& lines, uint64_t number) {
  if (number >= 1 && number <= lines.size()) lines[number - 1].own = true;
}

// The report's lines with their sections, found as the triage finds them,
// and the program's own lines around the headers: the event logs' frames
// (separator, header, date line, the fall-back warning before the classic
// reader's) and the separator and path line before each product log.
// Anything else in a product log is the product's, whatever it begins with.
std::vector<ReportLine> SplitReport(std::string_view text) {
  std::vector<ReportLine> lines;
  for (size_t begin = 0; begin < text.size();) {
    size_t end = text.find('\n', begin);
    const size_t next = end == std::string_view::npos ? text.size() : end + 1;
    if (end == std::string_view::npos) end = text.size();
    size_t lineEnd = end;
    if (lineEnd > begin && text[lineEnd - 1] == '\r') --lineEnd;
    lines.push_back({text.substr(begin, lineEnd - begin), text.substr(lineEnd, next - lineEnd)});
    begin = next;
  }
  LayoutFinder finder;
  for (const ReportLine& line : lines) finder.Feed(line.text);
  const ReportLayout layout = finder.Finish();
  SectionTracker tracker(layout);
  for (size_t i = 0; i < lines.size(); ++i) {
    const uint64_t number = i + 1;
    const SectionStart* opened = tracker.Open(number, lines[i].text);
    lines[i].section = tracker.current();
    if (!opened) continue;
    lines[i].own = true;
    if (opened->section == Section::kProductLog && Is(lines, number - 3, kSeparatorLine) &&
        Is(lines, number - 1, "")) {
      MarkOwn(lines, number - 3);
      MarkOwn(lines, number - 2);
    }
  }
  for (const EventFrame& frame : layout.eventFrames) {
    MarkOwn(lines, frame.headerLine - 1);
    MarkOwn(lines, frame.headerLine + 1);
    if (frame.afterFallback && Is(lines, frame.headerLine - 5, kClassicFallbackLine1) &&
        Is(lines, frame.headerLine - 4, kClassicFallbackLine2)) {
      MarkOwn(lines, frame.headerLine - 5);
      MarkOwn(lines, frame.headerLine - 4);
    }
    if (frame.afterFallback) MarkOwn(lines, frame.headerLine - 3);
  }
  return lines;
}

// What a person must read in a line the redaction keeps: free text of
// others, where a name has no shape to be found by.
class FreeText {
 public:
  explicit FreeText(bool keptProductLogs) : keptProductLogs_(keptProductLogs) {}

  const char* Of(const ReportLine& line) {
    if (line.own) return nullptr;
    const bool dumpSeparator =
        line.section == Section::kFiles && TrimRight(line.text) == kDumpAnalysisSeparator;
    if (dumpSeparator) inDumpAnalysis_ = !inDumpAnalysis_;
    if (line.section != Section::kFiles) inDumpAnalysis_ = false;
    if (Trim(line.text).empty() || dumpSeparator) return nullptr;
    switch (line.section) {
      case Section::kApplicationEvents:
      case Section::kSetupEvents:
      case Section::kSystemEvents: return "an event message";
      case Section::kFiles: return inDumpAnalysis_ ? "crash-dump analysis" : nullptr;
      case Section::kUsbControllers:
      case Section::kMediaDevices:
      case Section::kImagingDevices:
      case Section::kOtherDevices: return "a device name";
      case Section::kWmi:
        return line.text.find("Printer: ") != std::string_view::npos ? "a printer name" : nullptr;
      case Section::kInstalledSoftware: return "a software name";
      case Section::kProcesses: return "a process name";
      case Section::kProductLog:
      case Section::kLogFile2:
      case Section::kQuorraLog: return keptProductLogs_ ? "a kept product-log line" : nullptr;
      default: return nullptr;
    }
  }

 private:
  bool keptProductLogs_;
  bool inDumpAnalysis_ = false;
};

}  // namespace

const char kProductLogPlaceholder[] = "[product log line removed]";

void Redaction::Learn(const ReportBytes& report) {
  for (const ReportLine& line : SplitReport(report.text)) {
    if (IsProductLog(line.section) && !line.own && !keepProductLogs_) continue;
    table_.Learn(line.text);
    if (line.section == Section::kUsbControllers) {
      const std::string serial = ScannerSerialOf(line.text);
      if (!serial.empty()) table_.Add(PersonalKind::kSerial, serial);
    }
  }
}

RedactedCopy Redaction::Redact(const ReportBytes& report) const {
  RedactedCopy copy;
  copy.bytes.encoding = report.encoding;
  std::string& text = copy.bytes.text;
  text.reserve(report.text.size());
  FreeText freeText(keepProductLogs_);
  uint64_t number = 0;
  for (const ReportLine& line : SplitReport(report.text)) {
    ++number;
    if (IsProductLog(line.section) && !line.own && !keepProductLogs_ && !line.text.empty()) {
      copy.inserted.emplace_back(text.size(), text.size() + sizeof kProductLogPlaceholder - 1);
      text += kProductLogPlaceholder;
      ++copy.removedLines;
    } else {
      const size_t before = copy.inserted.size();
      text += table_.Replace(line.text, &copy.inserted, text.size());
      copy.replaced += copy.inserted.size() - before;
      if (const char* what = freeText.Of(line)) copy.toRead.push_back({number, what});
    }
    text += line.end;
  }
  return copy;
}

namespace {

// The folders below OUT_DIR down to `path`'s, made where missing: each a
// folder, never a link planted there.
void MakeFolders(const fs::path& outDir, const fs::path& relative) {
  fs::path at = outDir;
  for (const fs::path& part : relative.parent_path()) {
    at /= part;
    std::error_code error;
    fs::create_directory(at, error);
    const fs::file_status status = fs::symlink_status(at, error);
    if (error || !fs::is_directory(status))
      throw TriageError(at.string() + ": is no folder of the output");
  }
}

// The name a copy takes under OUT_DIR: "name", then "stem-2.ext", ...
std::string Unused(const fs::path& name, std::set<std::string>& taken) {
  std::string candidate = name.string();
  for (int n = 2; !taken.insert(candidate).second; ++n)
    candidate = name.stem().string() + "-" + std::to_string(n) + name.extension().string();
  return candidate;
}

std::string Canonical(const std::string& path) {
  std::error_code error;
  const fs::path canonical = fs::weakly_canonical(path, error);
  return error ? path : canonical.string();
}

class CopyNames {
 public:
  fs::path Of(const std::string& report, const std::string& folder) {
    if (folder.empty()) return Unused(fs::path(report).filename(), top_);
    auto named = folders_.find(folder);
    if (named == folders_.end()) {
      fs::path name = fs::path(Canonical(folder)).filename();
      if (name.empty()) name = "root";
      named = folders_.emplace(folder, Unused(name, top_)).first;
    }
    fs::path below = fs::path(report).lexically_relative(folder);
    if (below.empty() || *below.begin() == "..") below = fs::path(report).filename();
    return fs::path(named->second) / below;
  }

 private:
  std::set<std::string> top_;
  std::map<std::string, std::string> folders_;
};

void WriteNew(const std::string& path, std::string_view bytes, bool force,
              const std::set<std::string>& inputs) {
  if (inputs.count(Canonical(path))) throw TriageError(path + ": would overwrite a report read");
  NewFile file(path, false, force);
  file.Write(bytes);
  file.Close();
}

}  // namespace

RedactRun RedactReports(const std::vector<std::string>& reports,
                        const std::vector<std::string>& folders, const RedactOptions& options,
                        std::ostream& out, std::ostream& err) {
  RedactRun run{kExitOk, PseudonymTable(*CodePage::Find(options.codePage)), {}};
  run.copies.resize(reports.size());
  Redaction redaction(options.keepProductLogs, *CodePage::Find(options.codePage));
  std::vector<size_t> learned;
  std::set<std::string> inputs;
  for (size_t i = 0; i < reports.size(); ++i) {
    inputs.insert(Canonical(reports[i]));
    try {
      TriageFile(reports[i], false);  // a file that is no report is not copied
      redaction.Learn(LoadReportBytes(reports[i]));
      learned.push_back(i);
    } catch (const TriageError& failure) {
      SayFleetError(failure.what(), err);
      run.exitCode = kExitBadInput;
    }
  }
  // Whatever fails from here, the table is what the summary shows.
  run.table = redaction.table();
  std::error_code error;
  fs::create_directories(options.outDir, error);
  if (!fs::is_directory(options.outDir)) {
    SayFleetError(options.outDir + ": cannot create the folder", err);
    run.exitCode = kExitBadInput;
    return run;
  }
  // The table and the list are made before any copy, so that a file that
  // is there stops the run before it wrote anything.
  std::optional<NewFile> map, reviewFile;
  try {
    for (const std::string* path : {&options.mapPath, &options.reviewPath}) {
      if (path->empty()) continue;
      if (inputs.count(Canonical(*path))) throw TriageError(*path + ": would overwrite a report read");
      (path == &options.mapPath ? map : reviewFile).emplace(*path, path == &options.mapPath,
                                                            options.force);
    }
    if (map) {
      map->Write(redaction.table().MapText());
      map->Close();
    }
  } catch (const TriageError& failure) {
    SayFleetError(failure.what(), err);
    run.exitCode = kExitBadInput;
    return run;
  }
  CopyNames names;
  uint64_t copies = 0, replaced = 0, removed = 0, toRead = 0;
  for (const size_t i : learned) {
    const std::string& report = reports[i];
    try {
      const fs::path relative = names.Of(report, i < folders.size() ? folders[i] : "");
      MakeFolders(options.outDir, relative);
      const std::string copyPath = (fs::path(options.outDir) / relative).string();
      const RedactedCopy copy = redaction.Redact(LoadReportBytes(report));
      WriteNew(copyPath, EncodedReportBytes(copy.bytes), options.force, inputs);
      run.copies[i] = copyPath;
      ++copies;
      replaced += copy.replaced;
      removed += copy.removedLines;
      toRead += copy.toRead.size();
      std::string review;
      for (const RedactionNote& note : copy.toRead)
        review += EscapedForTerminal(copyPath) + ":" + std::to_string(note.line) +
                  ": note: redaction: " + note.what + ", free text to read before it leaves\n";
      if (reviewFile)
        reviewFile->Write(review);
      else
        out << review;
    } catch (const TriageError& failure) {
      SayFleetError(failure.what(), err);
      run.exitCode = kExitBadInput;
    }
  }
  if (reviewFile) {
    try {
      reviewFile->Close();
    } catch (const TriageError& failure) {
      SayFleetError(failure.what(), err);
      run.exitCode = kExitBadInput;
    }
  }
  out << copies << " copies in " << EscapedForTerminal(options.outDir) << ": " << replaced
      << " values replaced, " << removed << " product-log lines removed, " << toRead
      << " lines left to read";
  if (reviewFile) out << " (in " << EscapedForTerminal(options.reviewPath) << ")";
  out << "\n";
  return run;
}

}  // namespace triage

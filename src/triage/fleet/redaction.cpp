#include "triage/fleet/redaction.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <map>
#include <optional>
#include <set>

#include "triage/fleet/fleet_errors.h"
#include "triage/fleet/new_file.h"
#include "triage/input/code_page.h"
#include "triage/input/line_reader.h"
#include "triage/input/report_bytes.h"
#include "triage/input/triage_error.h"
#include "triage/layout/report_layout.h"
#include "triage/output/exit_codes.h"
#include "triage/scan/pc_identity.h"
#include "triage/scan/report_start.h"
#include "triage/layout/section_tracker.h"
#include "triage/layout/text_match.h"

namespace triage {

const char kProductLogPlaceholder[] = "[product log line removed]";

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

// The report held in memory, as one piece.
class TextPieces {
 public:
  explicit TextPieces(std::string_view text) : text_(text) {}
  bool Next(std::string_view& piece) {
    if (done_ || text_.empty()) return false;
    done_ = true;
    piece = text_;
    return true;
  }

 private:
  std::string_view text_;
  bool done_ = false;
};

// A line with its end: split at '\n', with a '\r' before it (or before the
// end of the text) going with the end.
std::pair<std::string_view, std::string_view> TextAndEnd(std::string_view whole) {
  size_t text = whole.size();
  if (text > 0 && whole[text - 1] == '\n') --text;
  if (text > 0 && whole[text - 1] == '\r') --text;
  return {whole.substr(0, text), whole.substr(text)};
}

// Calls `visit(text, end)` for each line of the pieces `reader` gives.
template <typename Reader, typename Visit>
void ForEachLine(Reader& reader, Visit visit) {
  std::string carry;  // a line that runs across pieces
  std::string_view piece;
  while (reader.Next(piece)) {
    for (size_t begin = 0; begin < piece.size();) {
      const size_t newline = piece.find('\n', begin);
      if (newline == std::string_view::npos) {
        carry.append(piece.substr(begin));
        break;
      }
      const std::string_view whole = piece.substr(begin, newline + 1 - begin);
      if (carry.empty()) {
        const auto [text, end] = TextAndEnd(whole);
        visit(text, end);
      } else {
        carry.append(whole);
        const auto [text, end] = TextAndEnd(carry);
        visit(text, end);
        carry.clear();
      }
      begin = newline + 1;
    }
  }
  if (!carry.empty()) {
    const auto [text, end] = TextAndEnd(carry);
    visit(text, end);
  }
}

// The lines of a report, each with its section as the triage finds it and
// whether it is the program's own: the headers, the event logs' frames
// (separator, header, date line, the fall-back warning before the classic
// reader's) and the separator and path line before each product log.
// Anything else in a product log is the product's, whatever it begins with.
// The report is read twice, by LayoutOf for its layout, then by `second`;
// a line is handed on when the lines after it that tell whether it is the
// program's own are read.
template <typename First>
ReportLayout LayoutOf(First& first) {
  LayoutFinder finder;
  ForEachLine(first, [&finder](std::string_view text, std::string_view) { finder.Feed(text); });
  return finder.Finish();
}

template <typename Second, typename Visit>
void ForEachReportLine(const ReportLayout& layout, Second& second, Visit visit) {
  std::set<uint64_t> headers;
  for (const EventFrame& frame : layout.eventFrames) headers.insert(frame.headerLine);
  SectionTracker tracker(layout);

  struct Held {
    std::string text, end;
    Section section;
    bool own;
  };
  constexpr uint64_t kWindow = 6;  // the line handed on and the five after it
  std::array<Held, kWindow> held;
  uint64_t read = 0, handed = 0;
  const auto at = [&held](uint64_t number) -> Held& { return held[(number - 1) % kWindow]; };
  const auto is = [&](uint64_t number, std::string_view text) {
    return number >= 1 && number + kWindow > read && TrimRight(at(number).text) == TrimRight(text);
  };
  const auto markOwn = [&](uint64_t number) {
    if (number >= 1 && number + kWindow > read) at(number).own = true;
  };
  const auto handOn = [&] {
    ++handed;
    const Held& line = at(handed);
    visit(handed, ReportLine{line.text, line.end, line.section, line.own});
  };
  ForEachLine(second, [&](std::string_view text, std::string_view end) {
    if (read - handed == kWindow) handOn();
    const uint64_t number = ++read;
    const SectionStart* opened = tracker.Open(number, text);
    Held& line = at(number);
    line.text.assign(text);
    line.end.assign(end);
    line.section = tracker.current();
    line.own = opened != nullptr || headers.count(number - 1) > 0;
    if (opened && opened->section == Section::kProductLog && is(number - 3, kSeparatorLine) &&
        is(number - 1, "")) {
      markOwn(number - 3);
      markOwn(number - 2);
    }
    if (headers.count(number)) {
      markOwn(number - 1);
      for (const EventFrame& frame : layout.eventFrames) {
        if (frame.headerLine != number || !frame.afterFallback) continue;
        if (is(number - 5, kClassicFallbackLine1) && is(number - 4, kClassicFallbackLine2)) {
          markOwn(number - 5);
          markOwn(number - 4);
        }
        markOwn(number - 3);
      }
    }
  });
  while (handed < read) handOn();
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

// The copy's lines as they are made: each line of a product log replaced by
// the placeholder, every other with its values replaced.
class CopyMaker {
 public:
  CopyMaker(const PseudonymTable& table, bool keepProductLogs)
      : table_(table), keepProductLogs_(keepProductLogs), freeText_(keepProductLogs) {}

  // Appends the copy of line `number` to `text`, its pseudonyms' and
  // placeholder's places in `text` to `inserted`.
  void Line(uint64_t number, const ReportLine& line, std::string& text, InsertedRanges& inserted,
            const std::function<void(const RedactionNote&)>& note) {
    if (IsProductLog(line.section) && !line.own && !keepProductLogs_ && !line.text.empty()) {
      inserted.emplace_back(text.size(), text.size() + sizeof kProductLogPlaceholder - 1);
      text += kProductLogPlaceholder;
      ++counts.removedLines;
    } else {
      const size_t before = inserted.size();
      table_.AppendReplaced(line.text, text, &inserted);
      counts.replaced += inserted.size() - before;
      if (const char* what = freeText_.Of(line)) note({number, what});
    }
    text += line.end;
  }

  Redaction::Counts counts;

 private:
  const PseudonymTable& table_;
  bool keepProductLogs_;
  FreeText freeText_;
};

// As the triage takes a file for a report: the title begins one of its
// first lines, and no line up to it is overlong. `start` is the text of the
// file's first piece, which holds those lines whatever the encoding.
bool StartsAsReport(std::string_view start, TextEncoding encoding) {
  if (encoding == TextEncoding::kAnsi && StartsWith(start, "\xEF\xBB\xBF")) start.remove_prefix(3);
  return TextBeginsLikeReport(start);
}
static_assert(kTitleSearchLines * (kLineLimit + 2) < kReportPieceText,
              "a report's first piece holds its first lines");

// The first reading of a report's file, which finds whether it is one.
class CheckedPieces {
 public:
  explicit CheckedPieces(const std::string& path) : path_(path), pieces_(path) {}
  bool Next(std::string_view& piece) {
    const bool more = pieces_.Next(piece);
    if (!checked_ && !(more && StartsAsReport(piece, pieces_.encoding())))
      throw TriageError(path_ + ": not a diagsnap report (no \"" + kReportTitleName +
                        "\" title at its start)");
    checked_ = true;
    return more;
  }

 private:
  const std::string& path_;
  ReportPieces pieces_;
  bool checked_ = false;
};

// The pieces of a first reading, the text kept while it is small: the
// second reading of most reports then reads memory instead of the file.
constexpr size_t kKeptText = 1 << 20;

template <typename Pieces>
class KeepingPieces {
 public:
  explicit KeepingPieces(Pieces& pieces) : pieces_(pieces) {}
  bool Next(std::string_view& piece) {
    if (!pieces_.Next(piece)) return false;
    if (whole_ && kept_.size() + piece.size() <= kKeptText) {
      kept_.append(piece);
    } else if (whole_) {
      whole_ = false;
      std::string().swap(kept_);
    }
    return true;
  }
  // The whole text, when it was kept.
  std::string* kept() { return whole_ ? &kept_ : nullptr; }

 private:
  Pieces& pieces_;
  std::string kept_;
  bool whole_ = true;
};

// Reads `first` for the report's layout, then calls `then(layout, second)`
// with a second reading of the same text: of the text kept (moved to
// `held` after, when given), or of the file at `path` again.
template <typename First, typename Then>
void LayoutThenSecondReading(First& first, const std::string& path, Then then,
                             std::string* held = nullptr) {
  KeepingPieces<First> keeping(first);
  const ReportLayout layout = LayoutOf(keeping);
  if (std::string* kept = keeping.kept()) {
    TextPieces second(*kept);
    then(layout, second);
    if (held) held->swap(*kept);
  } else {
    ReportPieces second(path);
    then(layout, second);
  }
}

// Learning leaves out what the copy leaves out.
template <typename Second>
void LearnLines(const ReportLayout& layout, Second& second, bool keepProductLogs,
                PseudonymTable& table) {
  ForEachReportLine(layout, second, [&](uint64_t, const ReportLine& line) {
    if (IsProductLog(line.section) && !line.own && !keepProductLogs) return;
    table.Learn(line.text);
    if (line.section == Section::kUsbControllers) {
      const std::string serial = ScannerSerialOf(line.text);
      if (!serial.empty()) table.Add(PersonalKind::kSerial, serial);
    }
  });
}

}  // namespace

void Redaction::Learn(const ReportBytes& report) {
  TextPieces first(report.text), second(report.text);
  LearnLines(LayoutOf(first), second, keepProductLogs_, table_);
}

void Redaction::LearnFile(const std::string& path) {
  CheckedPieces first(path);
  LayoutThenSecondReading(first, path, [this](const ReportLayout& layout, auto& second) {
    LearnLines(layout, second, keepProductLogs_, table_);
  });
}

RedactedCopy Redaction::Redact(const ReportBytes& report) const {
  RedactedCopy copy;
  copy.bytes.encoding = report.encoding;
  std::string& text = copy.bytes.text;
  text.reserve(report.text.size());
  CopyMaker maker(table_, keepProductLogs_);
  TextPieces first(report.text), second(report.text);
  const auto note = [&copy](const RedactionNote& said) { copy.toRead.push_back(said); };
  ForEachReportLine(LayoutOf(first), second, [&](uint64_t number, const ReportLine& line) {
    maker.Line(number, line, text, copy.inserted, note);
  });
  copy.replaced = maker.counts.replaced;
  copy.removedLines = maker.counts.removedLines;
  return copy;
}

Redaction::Counts Redaction::RedactFile(
    const std::string& path, const std::function<void(std::string_view)>& write,
    const std::function<void(const RedactionNote&)>& note, std::string* held) const {
  constexpr size_t kWriteSize = 1 << 16;
  CopyMaker maker(table_, keepProductLogs_);
  std::string text;
  InsertedRanges inserted;
  ReportPieces first(path);
  bool started = false;
  const auto flush = [&] {
    write(EncodedReportPiece(text, first.encoding()));
    text.clear();
  };
  if (held) held->clear();
  LayoutThenSecondReading(
      first, path,
      [&](const ReportLayout& layout, auto& second) {
        ForEachReportLine(layout, second, [&](uint64_t number, const ReportLine& line) {
          if (!started) write(ByteOrderMark(first.encoding()));
          started = true;
          maker.Line(number, line, text, inserted, note);
          inserted.clear();
          if (text.size() >= kWriteSize) flush();
        });
      },
      held);
  if (held && IsUtf16(first.encoding())) held->clear();  // not the file's bytes
  flush();
  return maker.counts;
}

namespace {

// The folders below OUT_DIR down to `path`'s, made where missing: each a
// folder, never a link planted there. `made` holds those made or found
// before, which most copies share.
void MakeFolders(const fs::path& outDir, const fs::path& relative, std::set<std::string>& made) {
  fs::path at = outDir;
  for (const fs::path& part : relative.parent_path()) {
    at /= part;
    if (made.count(at.string())) continue;
    std::error_code error;
    fs::create_directory(at, error);
    const fs::file_status status = fs::symlink_status(at, error);
    if (error || !fs::is_directory(status))
      throw TriageError(at.string() + ": is no folder of the output");
    made.insert(at.string());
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

// Paths as the file system resolves them, so that no copy lands on a
// report read, however either is spelt. A folder is resolved once for all
// its files (resolving asks the system of each part of a path); a file
// that is a link is resolved itself.
class CanonicalPaths {
 public:
  std::string Of(const std::string& path) {
    const fs::path given(path);
    const fs::path name = given.filename();
    std::error_code error;
    const fs::file_status status = fs::symlink_status(given, error);
    if (name.empty() || name == "." || name == ".." || fs::is_symlink(status) ||
        (error && status.type() != fs::file_type::not_found))
      return Canonical(path);
    const std::string folder = given.parent_path().string();
    auto known = folders_.find(folder);
    if (known == folders_.end())
      known = folders_.emplace(folder, Canonical(folder.empty() ? "." : folder)).first;
    return (fs::path(known->second) / name).string();
  }

 private:
  std::map<std::string, std::string> folders_;
};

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

// The copy of `report` at `path`, written as it is made; what to read in
// it goes to `review`. A copy left unfinished is removed.
Redaction::Counts WriteCopy(const Redaction& redaction, const std::string& report,
                            const std::string& path, bool force,
                            const std::set<std::string>& inputs, CanonicalPaths& canonical,
                            const std::function<void(const std::string&)>& review,
                            std::string* held) {
  if (inputs.count(canonical.Of(path))) throw TriageError(path + ": would overwrite a report read");
  NewFile file(path, false, force);
  const std::string shown = EscapedForTerminal(path);
  try {
    const Redaction::Counts counts = redaction.RedactFile(
        report, [&file](std::string_view bytes) { file.Write(bytes); },
        [&](const RedactionNote& note) {
          review(shown + ":" + std::to_string(note.line) + ": note: redaction: " + note.what +
                 ", free text to read before it leaves\n");
        },
        held);
    file.Close();
    return counts;
  } catch (const TriageError&) {
    std::error_code error;
    fs::remove(path, error);
    throw;
  }
}

}  // namespace

RedactRun RedactReports(const std::vector<std::string>& reports,
                        const std::vector<std::string>& folders, const RedactOptions& options,
                        std::ostream& out, std::ostream& err) {
  RedactRun run{kExitOk, PseudonymTable(*CodePage::Find(options.codePage))};
  Redaction redaction(options.keepProductLogs, *CodePage::Find(options.codePage));
  std::vector<size_t> learned;
  std::set<std::string> inputs;
  CanonicalPaths canonical;
  for (size_t i = 0; i < reports.size(); ++i) {
    inputs.insert(canonical.Of(reports[i]));
    try {
      redaction.LearnFile(reports[i]);  // a file that is no report is not copied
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
      if (inputs.count(canonical.Of(*path))) throw TriageError(*path + ": would overwrite a report read");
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
  std::set<std::string> madeFolders;
  uint64_t copies = 0, replaced = 0, removed = 0, toRead = 0;
  std::string held;
  size_t told = 0;  // reports handed to options.eachReport
  const auto tellUpTo = [&](size_t end) {
    for (; told < end; ++told)
      if (options.eachReport) options.eachReport(told, "", nullptr);
  };
  for (const size_t i : learned) {
    tellUpTo(i);
    const std::string& report = reports[i];
    held.clear();
    std::string copy;
    try {
      const fs::path relative = names.Of(report, i < folders.size() ? folders[i] : "");
      MakeFolders(options.outDir, relative, madeFolders);
      const std::string copyPath = (fs::path(options.outDir) / relative).string();
      uint64_t notes = 0;
      const Redaction::Counts counts =
          WriteCopy(redaction, report, copyPath, options.force, inputs, canonical,
                    [&](const std::string& line) {
                      ++notes;
                      if (reviewFile)
                        reviewFile->Write(line);
                      else
                        out << line;
                    },
                    options.eachReport ? &held : nullptr);
      copy = copyPath;
      ++copies;
      replaced += counts.replaced;
      removed += counts.removedLines;
      toRead += notes;
    } catch (const TriageError& failure) {
      SayFleetError(failure.what(), err);
      run.exitCode = kExitBadInput;
      held.clear();
    }
    if (options.eachReport)
      options.eachReport(i, copy, held.empty() ? nullptr : &held);
    told = i + 1;
  }
  tellUpTo(reports.size());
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

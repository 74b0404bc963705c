#include "triage/redaction.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <set>

#include "triage/line_reader.h"
#include "triage/pc_identity.h"
#include "triage/run_triage.h"
#include "triage/section_tracker.h"
#include "triage/triage.h"

namespace triage {
namespace {

namespace fs = std::filesystem;

bool IsProductLog(Section section) {
  return section == Section::kProductLog || section == Section::kLogFile2 ||
         section == Section::kQuorraLog;
}

// Each line with its own line end ("\r\n", "\n" or none for a last line),
// and whether the product wrote it.
using LineVisitor = std::function<void(const std::string& line, const std::string& end,
                                       bool productLog, Section section)>;

void ForEachLine(const std::string& path, const LineVisitor& visit) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw TriageError(path + ": cannot open");
  SectionTracker tracker;
  std::string line;
  while (std::getline(in, line)) {
    std::string end = in.eof() ? "" : "\n";
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
      end.insert(0, "\r");
    }
    const bool header = tracker.Open(line) != nullptr;
    visit(line, end, !header && IsProductLog(tracker.current()), tracker.current());
  }
  if (in.bad()) throw TriageError(path + ": cannot read the file");
}

}  // namespace

const char kProductLogPlaceholder[] = "[product log line removed]";

void Redaction::LearnLine(const std::string& line) {
  FindPersonalValues(line, [this](PersonalKind kind, std::string_view value) {
    table_.Add(kind, value);
  });
}

void Redaction::Learn(const std::string& path) {
  ForEachLine(path, [this](const std::string& line, const std::string&, bool productLog,
                           Section section) {
    if (productLog && !keepProductLogs_) return;
    LearnLine(line);
    if (section == Section::kUsbControllers) {
      const std::string serial = ScannerSerialOf(line);
      if (!serial.empty()) table_.Add(PersonalKind::kSerial, serial);
    }
  });
}

void Redaction::Write(const std::string& path, const std::string& copyPath) const {
  std::ofstream out(copyPath, std::ios::binary | std::ios::trunc);
  if (!out) throw TriageError(copyPath + ": cannot write");
  ForEachLine(path, [&](const std::string& line, const std::string& end, bool productLog,
                        Section) {
    if (productLog && !keepProductLogs_ && !line.empty())
      out << kProductLogPlaceholder << end;
    else
      out << table_.Replace(line) << end;
  });
  out.flush();
  if (!out) throw TriageError(copyPath + ": cannot write");
}

int RedactReports(const std::vector<std::string>& reports, const std::string& outDir,
                  const std::string& mapPath, bool keepProductLogs, std::ostream& err) {
  std::error_code error;
  fs::create_directories(outDir, error);
  if (!fs::is_directory(outDir)) {
    err << "diagsnap-triage: " << outDir << ": cannot create the folder\n";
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
      err << "diagsnap-triage: " << failure.what() << "\n";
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
      err << "diagsnap-triage: " << failure.what() << "\n";
      exitCode = kExitBadInput;
    }
  }
  if (!mapPath.empty()) {
    std::ofstream map(mapPath, std::ios::binary | std::ios::trunc);
    map << redaction.table().MapText();
    map.flush();
    if (!map) {
      err << "diagsnap-triage: " << mapPath << ": cannot write\n";
      exitCode = kExitBadInput;
    }
  }
  return exitCode;
}

}  // namespace triage

#include "sections/product_logs/log_files.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>
#include <vector>

#include "common/progress.h"
#include "common/registry_readers.h"
#include "common/report_text.h"
#include "config/product.h"
#include "platform/files.h"

namespace sections::product_logs {

using common::ReadRegistryString;
using common::TickProgress;
using common::kSeparator;

namespace {

constexpr const char kProductLogHeader[] = "*** Ultrasound software log file ***";

// Text-mode reading, one run of bytes at a time: CR LF and LF end a line, a
// final line without an end still counts, and a line is taken up to its
// first NUL as a C string would. A CR is held back until the next byte shows
// whether it belongs to a CR LF. The lines go to `lines` with CR LF each.
class LineCopier {
 public:
  explicit LineCopier(std::string& lines) : lines_(lines) {}

  void Take(const char* bytes, size_t size) {
    const char* const end = bytes + size;
    const char* at = bytes;
    while (at < end) {
      if (cutAtNul_) {
        // The rest of the line after a NUL is dropped.
        const char* lineFeed = std::find(at, end, '\n');
        if (lineFeed == end) return;
        EndLine();
        at = lineFeed + 1;
        continue;
      }
      lineStarted_ = true;
      if (heldCr_) {
        heldCr_ = false;
        if (*at == '\n') {
          EndLine();
          ++at;
          continue;
        }
        lines_ += '\r';
      }
      const char* stop = at;
      while (stop < end && *stop != '\n' && *stop != '\r' && *stop != '\0') ++stop;
      lines_.append(at, static_cast<size_t>(stop - at));
      at = stop;
      if (at == end) return;
      if (*at == '\n') EndLine();
      else if (*at == '\r') heldCr_ = true;
      else cutAtNul_ = true;
      ++at;
    }
  }

  // A last line without its end keeps a CR it ends with.
  void Finish() {
    if (heldCr_) lines_ += '\r';
    if (lineStarted_) lines_ += "\r\n";
    heldCr_ = cutAtNul_ = lineStarted_ = false;
  }

 private:
  void EndLine() {
    lines_ += "\r\n";
    heldCr_ = cutAtNul_ = lineStarted_ = false;
  }

  std::string& lines_;
  bool lineStarted_ = false;
  bool heldCr_ = false;
  bool cutAtNul_ = false;
};

// A ConfigDir value names a folder; the log lies in it.
std::string ConfigDirLog(platform::RegistryRoot root, const std::string& editionKey) {
  std::string folder = ReadRegistryString(root, editionKey, "ConfigDir");
  if (folder.size() >= 2) folder += "\\log.txt";
  return folder;
}

std::vector<std::string> CandidatePaths(size_t edition, const std::string& programFolder) {
  const std::string key = config::kProductEditionKeys[edition];
  std::vector<std::string> paths;
  paths.push_back(ReadRegistryString(platform::RegistryRoot::kLocalMachine, key, "LogFile"));
  if (edition == 0) {
    paths.push_back(programFolder + "log" + "." + "txt");
    std::string folder = programFolder;
    if (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
    paths.push_back(folder + "\\Config\\log.txt");
  }
  paths.push_back(ConfigDirLog(platform::RegistryRoot::kCurrentUser, key));
  paths.push_back(ConfigDirLog(platform::RegistryRoot::kLocalMachine, key));
  return paths;
}

// The file's titled block appended to `out`, straight from the file's runs:
// a log may be far larger than any copy of it should be. Returns the block's
// length; 0, with `out` as it was, when the file gives nothing.
size_t AppendLogFile(const std::string& path, const std::string& logHeader, std::string& out) {
  TickProgress(false);
  if (path.empty()) return 0;
  const size_t mark = out.size();
  try {
    out += "\r\n";
    out += logHeader;
    out += "\r\n";
    const size_t linesStart = out.size();
    LineCopier copier(out);
    const platform::Status read = platform::GetFiles().ReadInChunks(
        path, [&copier](const char* bytes, size_t size) { copier.Take(bytes, size); });
    if (read) copier.Finish();
    // A read error loses the whole file, whatever had been read.
    if (!read || out.size() == linesStart) {
      out.resize(mark);
      return 0;
    }
    return out.size() - mark;
  } catch (...) {
    out.resize(mark);
    return 0;
  }
}

size_t AppendBetweenTicks(const std::string& path, const std::string& header, std::string& out) {
  TickProgress(false);
  const size_t length = AppendLogFile(path, header, out);
  TickProgress(false);
  return length;
}

// Each candidate is appended with its separator and path, and taken back when
// it is too short or has the length of an earlier candidate's text (printed
// or not): equal length is taken to mean the same file reached twice.
void AppendEditionLogs(size_t edition, const std::string& programFolder, std::string& out) {
  std::vector<size_t> lengths;
  for (const std::string& path : CandidatePaths(edition, programFolder)) {
    const size_t mark = out.size();
    out += "\r\n";
    out += kSeparator;
    out += "\r\n";
    out += path;
    out += "\r\n";
    const size_t length = AppendBetweenTicks(path, kProductLogHeader, out);
    const bool seen = std::find(lengths.begin(), lengths.end(), length) != lengths.end();
    lengths.push_back(length);
    if (length <= 20 || seen) out.resize(mark);
  }
}

}  // namespace

std::string ReadLogFile(const std::string& path, const std::string& logHeader) {
  std::string text;
  AppendLogFile(path, logHeader, text);
  return text;
}

std::string Section(const std::string& programFolder) {
  std::string text;
  for (size_t edition = 0; edition < config::kProductEditionKeys.size(); ++edition)
    AppendEditionLogs(edition, programFolder, text);
  // The two logs beside the program, each a titled block of its own.
  using Sibling = std::pair<const char*, const char*>;
  for (const auto& [name, header] : {Sibling{"log2.txt", "*** Log File 2 ***"},
                                     Sibling{"quorra.log", "*** Quorra Log File ***"}}) {
    TickProgress(false);
    text += ReadLogFile(programFolder + name, header);
    TickProgress(false);
  }
  return text;
}

}  // namespace sections::product_logs

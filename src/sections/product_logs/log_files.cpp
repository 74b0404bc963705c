#include "sections/product_logs/log_files.h"

#include <algorithm>
#include <array>
#include <cstddef>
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

// Text-mode reading: CR LF and LF end a line, a final line without an end
// still counts, and a line is taken up to its first NUL as a C string would.
// The lines are appended to `lines`.
void AppendLinesWithCrLf(const std::string& bytes, std::string& lines) {
  // LF-only lines gain a CR each; one tenth more covers most logs.
  lines.reserve(lines.size() + bytes.size() + bytes.size() / 10 + 2);
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    const size_t next = end == std::string::npos ? bytes.size() : end + 1;
    if (end == std::string::npos) end = bytes.size();
    size_t lineEnd = end;
    if (end != bytes.size() && lineEnd > start && bytes[lineEnd - 1] == '\r') --lineEnd;
    // Only this line is searched: a search to the end of the file would make
    // the whole read quadratic in the file's size.
    const auto nul = std::find(bytes.begin() + static_cast<std::ptrdiff_t>(start),
                               bytes.begin() + static_cast<std::ptrdiff_t>(lineEnd), '\0');
    lineEnd = static_cast<size_t>(nul - bytes.begin());
    lines.append(bytes, start, lineEnd - start);
    lines += "\r\n";
    start = next;
  }
}

// A ConfigDir value names a folder; the log lies in it.
std::string ConfigDirLog(platform::RegistryRoot root, const std::string& editionKey) {
  std::string folder = ReadRegistryString(root, editionKey, "ConfigDir");
  if (folder.size() >= 2) folder += "\\log.txt";
  return folder;
}

struct Candidate {
  std::string path;
  std::string text;
};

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

std::string ReadBetweenTicks(const std::string& path, const std::string& header) {
  TickProgress(false);
  std::string text = ReadLogFile(path, header);
  TickProgress(false);
  return text;
}

// Equal length is taken to mean the same file reached twice.
std::string EditionLogs(size_t edition, const std::string& programFolder) {
  std::vector<Candidate> candidates;
  for (const std::string& path : CandidatePaths(edition, programFolder))
    candidates.push_back({path, ReadBetweenTicks(path, kProductLogHeader)});

  std::string text;
  for (size_t i = 0; i < candidates.size(); ++i) {
    const Candidate& candidate = candidates[i];
    if (candidate.text.size() <= 20) continue;
    bool seen = false;
    for (size_t j = 0; j < i; ++j) seen = seen || candidates[j].text.size() == candidate.text.size();
    if (seen) continue;
    text += std::string("\r\n") + kSeparator + "\r\n" + candidate.path + "\r\n" + candidate.text;
  }
  return text;
}

}  // namespace

std::string ReadLogFile(const std::string& path, const std::string& logHeader) {
  TickProgress(false);
  if (path.empty()) return std::string();
  try {
    std::optional<std::string> bytes = platform::GetFiles().ReadAll(path);
    if (!bytes || bytes->empty()) return std::string();
    std::string text = "\r\n" + logHeader + "\r\n";
    AppendLinesWithCrLf(*bytes, text);
    return text;
  } catch (...) {
    // A read error loses this file only.
    return std::string();
  }
}

std::string Section(const std::string& programFolder) {
  std::string text;
  for (size_t edition = 0; edition < config::kProductEditionKeys.size(); ++edition)
    text += EditionLogs(edition, programFolder);
  text += ReadBetweenTicks(programFolder + "log2" + "." + "txt", "*** Log File 2 ***");
  text += ReadBetweenTicks(programFolder + "quorra" + "." + "log", "*** Quorra Log File ***");
  return text;
}

}  // namespace sections::product_logs

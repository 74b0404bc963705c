// The crash-dump listing as records: a folder line ("[D] " folder), a
// dump's line (" [F] " name "; " creation time) and the lines of the
// engine's analysis that name the fault. Every text is a view of its line.
#pragma once

#include <optional>
#include <string_view>

namespace triage {

struct DumpFolderRecord {
  std::string_view folder;  // trimmed
  bool kernel = false;      // Windows' own minidump folder
};

// Nothing for a line that is not a folder line.
std::optional<DumpFolderRecord> ParseDumpFolderLine(std::string_view line);

struct DumpFileRecord {
  std::string_view name;  // trimmed
  std::optional<std::string_view> created;  // after the last "; "; nothing without it
};

// Nothing for a line that is not a dump's line.
std::optional<DumpFileRecord> ParseDumpFileLine(std::string_view line);

// A line of the engine's analysis: the stop code, or a stack frame (two
// hexadecimal digits and a blank first) and its call site, its last word.
struct DumpAnalysisRecord {
  std::optional<std::string_view> bugcheck;
  std::optional<std::string_view> callSite;
};

DumpAnalysisRecord ParseDumpAnalysisLine(std::string_view line);

}  // namespace triage

#include "triage/records/dump_record.h"

#include "triage/layout/report_texts.h"
#include "triage/layout/text_match.h"

namespace triage {
namespace {

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

}  // namespace

std::optional<DumpFolderRecord> ParseDumpFolderLine(std::string_view line) {
  if (!StartsWith(line, kDumpFolderPrefix)) return std::nullopt;
  DumpFolderRecord record;
  record.kernel = ContainsIgnoringCase(line, kKernelDumpFolder);
  record.folder = Trim(line.substr(std::char_traits<char>::length(kDumpFolderPrefix)));
  return record;
}

std::optional<DumpFileRecord> ParseDumpFileLine(std::string_view line) {
  if (!StartsWith(line, kDumpFilePrefix)) return std::nullopt;
  const size_t nameAt = std::char_traits<char>::length(kDumpFilePrefix);
  DumpFileRecord record;
  const size_t timeAt = line.rfind(kDumpTimeSeparator);
  if (timeAt == std::string_view::npos || timeAt < nameAt) {
    record.name = Trim(line.substr(nameAt));
    return record;
  }
  record.name = Trim(line.substr(nameAt, timeAt - nameAt));
  record.created = line.substr(timeAt + std::char_traits<char>::length(kDumpTimeSeparator));
  return record;
}

DumpAnalysisRecord ParseDumpAnalysisLine(std::string_view line) {
  DumpAnalysisRecord record;
  const std::string_view text = TrimRight(line);
  if (StartsWith(text, kDumpBugcheckLine)) {
    record.bugcheck = Trim(text.substr(std::char_traits<char>::length(kDumpBugcheckLine)));
  } else if (text.size() > 3 && IsHexDigit(text[0]) && IsHexDigit(text[1]) && text[2] == ' ') {
    const size_t blank = text.rfind(' ');
    record.callSite = text.substr(blank + 1);
  }
  return record;
}

}  // namespace triage

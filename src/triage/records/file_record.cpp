#include "triage/records/file_record.h"

#include <cctype>

#include "triage/layout/report_texts.h"
#include "triage/layout/text_match.h"

namespace triage {
namespace {

constexpr size_t Length(const char* text) { return std::char_traits<char>::length(text); }

bool IsFrameLine(std::string_view line) {
  return line == kFilesGroupLine || line == kFilesDriversLine ||
         line == TrimRight(kDriversNotFound) || line == TrimRight(kFilesVelnorNote);
}

// The text after `label` up to two blanks, trimmed.
std::string Field(std::string_view line, std::string_view label) {
  const size_t at = line.find(label);
  if (at == std::string_view::npos) return "";
  const std::string_view rest = line.substr(at + label.size());
  return std::string(Trim(rest.substr(0, rest.find("  "))));
}

void ReadField(std::string_view line, FileRecord& entry) {
  if (line == TrimRight(kFileNotFound)) entry.missing = true;
  if (StartsWith(line, kFileVersionPrefix)) {
    const std::string_view rest = line.substr(Length(kFileVersionPrefix));
    entry.version = std::string(rest.substr(0, rest.find(' ')));
  }
  if (Matches(line, kLoadOk, Match::kContains)) entry.load = "OK";
  if (Matches(line, kLoadFailed, Match::kContains)) entry.load = "FAILED";
  if (StartsWith(line, kFileSizePrefix)) {
    const std::string_view rest = line.substr(Length(kFileSizePrefix));
    entry.sizeText = std::string(rest.substr(0, rest.find(kFileSizeEnd)));
    const std::string digits = Field(line, kFileSizePrefix);
    bool number = !digits.empty() && digits.size() < 19;
    for (const char c : digits) number = number && std::isdigit(static_cast<unsigned char>(c));
    if (number) entry.size = std::stoll(digits);
    entry.modified = Field(line, kFileTimeLabel);
  }
  if (StartsWith(line, kFileMd5Prefix)) entry.md5 = std::string(Trim(line.substr(Length(kFileMd5Prefix))));
}

}  // namespace

bool IsFilePath(std::string_view line) {
  return line.size() > 3 && std::isalpha(static_cast<unsigned char>(line[0])) && line[1] == ':' &&
         line[2] == '\\';
}

std::optional<FileRecord> FileRecordReader::Feed(uint64_t number, std::string_view line) {
  line = TrimRight(line);
  if (StartsWith(line, kDumpFolderPrefix)) inDumps_ = true;
  if (inDumps_ || line.empty()) return Finish();
  if (!open_) {
    if (IsFrameLine(line)) return std::nullopt;
    open_ = true;
    entry_ = FileRecord();
    entry_.path = std::string(Trim(line));
    entry_.line = number;
    return std::nullopt;
  }
  ReadField(line, entry_);
  return std::nullopt;
}

std::optional<FileRecord> FileRecordReader::Finish() {
  if (!open_) return std::nullopt;
  open_ = false;
  return std::move(entry_);
}

}  // namespace triage

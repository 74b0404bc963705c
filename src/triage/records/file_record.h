// The files listing's entries as records: the path, then its version and
// load result, its size and time, its MD5, closed by an empty line; the
// crash-dump listing that follows is not an entry.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace triage {

struct FileRecord {
  std::string path;     // the entry's first line, trimmed
  std::string version;  // up to the first blank
  std::string load;     // "OK", "FAILED" or empty
  std::string sizeText; // as written
  int64_t size = -1;    // -1: not a number, or not printed
  std::string modified;
  std::string md5;
  bool missing = false;  // "File NOT FOUND."
  uint64_t line = 0;     // of the path
};

// "C:\..." as the listing names each file.
bool IsFilePath(std::string_view line);

// Fed the files section's lines in order; gives each entry once it closes.
class FileRecordReader {
 public:
  // The entry that this line closes, if any.
  std::optional<FileRecord> Feed(uint64_t number, std::string_view line);
  // The entry still open at the section's end.
  std::optional<FileRecord> Finish();

 private:
  FileRecord entry_;
  bool open_ = false;
  bool inDumps_ = false;
};

}  // namespace triage

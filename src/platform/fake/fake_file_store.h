// The one file system of the fake machine: every file area of the fake
// (files, file data, folder searches, the temporary folder, mapped files)
// reads and writes these entries, so that a file written through one area is
// there for all the others, as on Windows. Paths compare as Windows compares
// them: without regard to case, / and \ alike, a run of separators taken as
// one, and relative paths taken against the current directory; a junction
// stands for the folder it points to.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace fake {

// GetTempPathA's answer on the fake machine, unless a test sets another.
constexpr char kTempFolderPath[] = "C:\\users\\tech\\Temp\\";

// A file path as Windows compares it: without regard to case, / and \ alike,
// and a run of separators taken as one (a share's leading \\ kept).
std::string NormalFilePath(const std::string& path);

// The FILETIME of a UTC date and time.
platform::FileTime FileTimeOf(int year, int month, int day, int hour = 0, int minute = 0,
                              int second = 0);

class FakeFileStore {
 public:
  // Which view of a 64-bit system's folders shows the entry to a 32-bit
  // program: with redirection on, off, or either.
  enum class View { kBoth, kNativeOnly, kRedirectedOnly };
  struct Entry {
    std::string path;  // full, as added
    uint32_t attributes = platform::kFileAttributeNormal;
    std::string content;
    std::optional<uint64_t> size;  // the size reported; the content's when unset
    platform::FileTime creation;
    platform::FileTime lastWrite;
    bool locked = false;              // opening fails (sharing violation)
    bool readFails = false;           // opening succeeds, reading fails
    bool throwsOnRead = false;        // reading raises, as a read error deep in a runtime may
    bool attributeDataFails = false;  // GetFileAttributesExA, GetFileInformationByHandle fail
    View view = View::kBoth;
    std::string junctionTo;  // a folder standing for another
    bool IsFolder() const { return (attributes & platform::kFileAttributeDirectory) != 0; }
    // A junction always is one; a link or a mount point is staged with the
    // attribute.
    bool IsReparsePoint() const {
      return (attributes & platform::kFileAttributeReparsePoint) != 0 || !junctionTo.empty();
    }
  };

  // The drive C:, the current directory and the temporary folder.
  FakeFileStore();

  // The file, with its folders; added if need be, its content replaced.
  Entry& AddFile(const std::string& path, const std::string& content = std::string());
  Entry& AddFile(const std::string& path, const std::vector<uint8_t>& bytes);
  // The folder, with the folders it lies in.
  Entry& AddFolder(const std::string& path);
  // The entry and everything below it are gone; false when nothing was there.
  bool Remove(const std::string& path);
  // The entry at `path` as the program sees it now; null when there is none.
  const Entry* Find(const std::string& path) const;
  Entry* Find(const std::string& path);
  // The entry at `path` itself, as an open that does not follow a reparse
  // point (FILE_FLAG_OPEN_REPARSE_POINT) finds it: a junction at its last
  // name is not followed, those of its folders are.
  const Entry* FindNotFollowed(const std::string& path) const;
  // The bytes of the file at `path`; nothing when no file is there.
  std::optional<std::string> Content(const std::string& path) const;
  // Whether the folder that would hold `path` is there.
  bool ParentExists(const std::string& path) const;
  // The entries directly inside `folder`, the one added last first: Windows
  // promises no order, and a reader that assumed the order of creation would
  // pass here only by chance.
  std::vector<const Entry*> Children(const std::string& folder) const;
  // `path` made full against the current directory, as GetFullPathNameA does.
  std::string FullPath(const std::string& path) const;

  // The process's current directory (GetCurrentDirectoryA).
  std::string currentDirectory = "C:\\Work";
  // A program's write of a file stops after this many bytes and fails, as
  // on a disk that fills up; what came before stays written.
  size_t writesFailAfter = static_cast<size_t>(-1);

 private:
  // The normal full path, with junctions followed.
  std::string Resolve(const std::string& path) const;
  Entry& Insert(const std::string& path, uint32_t attributes);

  std::deque<Entry> entries_;  // stays put while readers refer to it
  std::map<std::string, size_t> index_;  // by normal path; removed entries left out
};

FakeFileStore& FileStore();

}  // namespace fake

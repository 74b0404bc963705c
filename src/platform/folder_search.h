// Searching a folder: FindFirstFileA, FindNextFileA, FindClose.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/file_system.h"
#include "platform/result.h"
#include "platform/win32_errors.h"

namespace platform {

// The system's path limit for the narrow calls (MAX_PATH with its NUL).
constexpr size_t kMaxPath = 260;

// One entry of a search: a WIN32_FIND_DATAA's name, attributes and
// creation time.
struct FoundEntry {
  std::string name;
  uint32_t attributes = 0;
  FileTime creation;
};

// A search under way; FindClose on destruction.
class FolderSearch {
 public:
  virtual ~FolderSearch() = default;
  FolderSearch() = default;
  FolderSearch(const FolderSearch&) = delete;
  FolderSearch& operator=(const FolderSearch&) = delete;

  // The entry found last.
  virtual const FoundEntry& Entry() const = 0;
  // FindNextFileA; fails with kErrorNoMoreFiles when no entry is left.
  virtual Status Next() = 0;
};

class FolderSearches {
 public:
  virtual ~FolderSearches() = default;
  // FindFirstFileA of `pattern`, a folder and a file pattern with * and ?.
  // A pattern of kMaxPath characters or more fails with
  // kErrorFilenameExcedRange: it is never cut short.
  virtual Result<std::unique_ptr<FolderSearch>> FindFirst(const std::string& pattern) = 0;
};

FolderSearches& GetFolderSearches();

}  // namespace platform

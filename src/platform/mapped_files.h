// Files read as plain data, for the executables an event names:
// CreateFileA, CreateFileMappingA (PAGE_READONLY), MapViewOfFile
// (FILE_MAP_READ), UnmapViewOfFile, CloseHandle; GetFileAttributesA,
// GetFileAttributesExA; and the folders the loader would search, so that a
// module can be found without loading it (GetModuleFileNameA of the program,
// GetSystemDirectoryA, GetWindowsDirectoryA, GetCurrentDirectoryA,
// GetEnvironmentVariableA of PATH).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/result.h"

namespace platform {

// A whole file mapped read-only; unmapped and closed on destruction.
class MappedFile {
 public:
  virtual ~MappedFile() = default;
  MappedFile() = default;
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  virtual const uint8_t* Data() const = 0;
  virtual size_t Size() const = 0;
};

struct FileFacts {
  uint64_t size = 0;
  uint64_t lastWriteTime = 0;  // FILETIME, UTC
};

class MappedFiles {
 public:
  virtual ~MappedFiles() = default;
  // Opens `path` for reading (others may read too) and maps all of it
  // read-only. An empty file cannot be mapped.
  virtual Result<std::unique_ptr<MappedFile>> MapReadOnly(const std::string& path) = 0;
  // GetFileAttributesA finds a file (not a folder) at `path`.
  virtual bool IsFile(const std::string& path) = 0;
  // GetFileAttributesExA, standard information.
  virtual Result<FileFacts> Facts(const std::string& path) = 0;
  // The folders LoadLibraryA searches for a bare file name, in its order
  // with safe search: the program's folder, the system folder, the 16-bit
  // system folder, the Windows folder, the current folder, then each folder
  // of PATH. Each without a final backslash; empty entries left out.
  virtual std::vector<std::string> LoaderSearchFolders() = 0;
};

MappedFiles& GetMappedFiles();

}  // namespace platform

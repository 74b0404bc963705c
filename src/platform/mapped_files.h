// Files read as plain data, for the executables an event names:
// GetFullPathNameA, MultiByteToWideChar, CreateFileW, GetFileType,
// GetFileInformationByHandle, NtQueryVolumeInformationFile,
// GetFinalPathNameByHandleW (where the system has it), CreateFileMappingA
// (PAGE_READONLY), MapViewOfFile (FILE_MAP_READ), UnmapViewOfFile,
// CloseHandle; and the folders the loader would search, so
// that a module can be found without loading it (GetModuleFileNameA of the
// program, GetSystemDirectoryA, GetWindowsDirectoryA, GetCurrentDirectoryA,
// GetEnvironmentVariableA of PATH).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/result.h"

namespace platform {

struct FileFacts {
  uint64_t size = 0;
  uint64_t lastWriteTime = 0;  // FILETIME, UTC
};

// A file held open for reading, with all its bytes mapped read-only when it
// has any and they fit in the address space (none otherwise); unmapped and
// closed on destruction. Everything about the file comes from the one
// handle: asking by name again would let the name be taken another way
// between the calls.
class MappedFile {
 public:
  virtual ~MappedFile() = default;
  MappedFile() = default;
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  virtual const uint8_t* Data() const = 0;
  virtual size_t Size() const = 0;
  // The size and last-write time of the open file (GetFileInformationByHandle).
  virtual Result<FileFacts> Facts() const = 0;
};

// An event's writer chooses the path, so each call below first makes it full
// (GetFullPathNameA) and goes on only with a drive path ("X:\...", IsDiskPath)
// that names no device; shares, "\\?\", "\\.\" and "\??\" forms are refused
// (ERROR_INVALID_NAME) before anything is opened. Its folders are then
// opened one by one from the drive's root down, without following a reparse
// point, and held until the file is open: a folder that is a junction, link
// or mount point refuses the path (ERROR_CANT_ACCESS_FILE) before anything
// behind it is reached, since a link to a share would connect, and log this
// account on, inside the open. The file is opened for reading
// (SECURITY_SQOS_PRESENT | SECURITY_ANONYMOUS; others may read, write and
// delete), not following a reparse point either, and used only when it is
// no reparse point, its volume is local, the system places it on the drive
// the path names, GetFileType says it is a disk file and it is no folder;
// otherwise ERROR_CANT_ACCESS_FILE.
class MappedFiles {
 public:
  virtual ~MappedFiles() = default;
  // Opens `path` as above and maps what it holds. Fails only when the file
  // cannot be opened so: an empty file, or one that cannot be mapped, is
  // open with no bytes.
  virtual Result<std::unique_ptr<MappedFile>> MapReadOnly(const std::string& path) = 0;
  // The folders LoadLibraryA searches for a bare file name, in its order
  // with safe search: the program's folder, the system folder, the 16-bit
  // system folder, the Windows folder, the current folder, then each folder
  // of PATH. Each without a final backslash; empty entries left out.
  virtual std::vector<std::string> LoaderSearchFolders() = 0;
};

MappedFiles& GetMappedFiles();

}  // namespace platform

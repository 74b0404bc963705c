// Files by path: GetFileAttributesA, GetFileAttributesExA (standard level),
// CreateFileA and ReadFile for raw bytes in pieces, FileTimeToLocalFileTime,
// FileTimeToSystemTime.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/clock.h"
#include "platform/result.h"
#include "platform/win32_errors.h"

namespace platform {

constexpr uint32_t kFileAttributeDirectory = 0x10;  // FILE_ATTRIBUTE_DIRECTORY
constexpr uint32_t kFileAttributeNormal = 0x80;     // FILE_ATTRIBUTE_NORMAL
constexpr uint32_t kFileAttributeReparsePoint = 0x400;  // FILE_ATTRIBUTE_REPARSE_POINT

// A FILETIME: 100-nanosecond intervals since 1 January 1601.
struct FileTime {
  uint64_t ticks = 0;
};

// A SYSTEMTIME's date and time fields; the same shape as the clock's.
using CalendarTime = LocalTime;

// What GetFileAttributesExA gives at the standard information level.
struct FileAttributeData {
  uint32_t attributes = 0;
  FileTime creation;
  FileTime lastAccess;
  FileTime lastWrite;
  uint64_t size = 0;  // nFileSizeHigh and nFileSizeLow together
};

// A file open for reading; closed on destruction.
class FileReader {
 public:
  virtual ~FileReader() = default;
  FileReader() = default;
  FileReader(const FileReader&) = delete;
  FileReader& operator=(const FileReader&) = delete;

  // ReadFile of up to `capacity` bytes into `buffer`: how many came, 0 at
  // the end of the file.
  virtual Result<size_t> Read(uint8_t* buffer, size_t capacity) = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // GetFileAttributesA; fails when nothing is found at `path`.
  virtual Result<uint32_t> Attributes(const std::string& path) = 0;
  // GetFileAttributesExA with GetFileExInfoStandard.
  virtual Result<FileAttributeData> AttributeData(const std::string& path) = 0;
  // CreateFileA for reading an existing file, sharing reading and writing
  // with others; fails for a file another program holds locked.
  virtual Result<std::unique_ptr<FileReader>> OpenForReading(const std::string& path) = 0;
  // FileTimeToSystemTime: the time as stored (UTC for the file system).
  virtual Result<CalendarTime> ToCalendar(FileTime time) = 0;
  // FileTimeToLocalFileTime, then FileTimeToSystemTime.
  virtual Result<CalendarTime> ToLocalCalendar(FileTime time) = 0;
};

FileSystem& GetFileSystem();

}  // namespace platform

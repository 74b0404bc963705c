#include <windows.h>

#include "platform/file_system.h"
#include "platform/win/last_error.h"
#include "platform/win/scoped_handle.h"

namespace platform {
namespace {

FILETIME ToFiletime(FileTime time) {
  FILETIME filetime;
  filetime.dwLowDateTime = static_cast<DWORD>(time.ticks);
  filetime.dwHighDateTime = static_cast<DWORD>(time.ticks >> 32);
  return filetime;
}

FileTime FromFiletime(const FILETIME& filetime) {
  return FileTime{static_cast<uint64_t>(filetime.dwHighDateTime) << 32 | filetime.dwLowDateTime};
}

Result<CalendarTime> Calendar(const FILETIME& filetime) {
  SYSTEMTIME system;
  if (!::FileTimeToSystemTime(&filetime, &system)) {
    return Result<CalendarTime>::Fail(win::LastError());
  }
  CalendarTime time;
  time.year = system.wYear;
  time.month = system.wMonth;
  time.day = system.wDay;
  time.hour = system.wHour;
  time.minute = system.wMinute;
  time.second = system.wSecond;
  return Result<CalendarTime>::Ok(time);
}

class WinFileReader : public FileReader {
 public:
  explicit WinFileReader(win::ScopedHandle file) : file_(std::move(file)) {}

  Result<size_t> Read(uint8_t* buffer, size_t capacity) override {
    const DWORD asked = capacity > 0x40000000 ? 0x40000000 : static_cast<DWORD>(capacity);
    DWORD read = 0;
    if (!::ReadFile(file_.Get(), buffer, asked, &read, nullptr)) {
      return Result<size_t>::Fail(win::LastError());
    }
    return Result<size_t>::Ok(read);
  }

 private:
  win::ScopedHandle file_;
};

class WinFileSystem : public FileSystem {
 public:
  Result<uint32_t> Attributes(const std::string& path) override {
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return Result<uint32_t>::Fail(win::LastError());
    return Result<uint32_t>::Ok(attributes);
  }

  Result<FileAttributeData> AttributeData(const std::string& path) override {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!::GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) {
      return Result<FileAttributeData>::Fail(win::LastError());
    }
    FileAttributeData result;
    result.attributes = data.dwFileAttributes;
    result.creation = FromFiletime(data.ftCreationTime);
    result.lastAccess = FromFiletime(data.ftLastAccessTime);
    result.lastWrite = FromFiletime(data.ftLastWriteTime);
    result.size = static_cast<uint64_t>(data.nFileSizeHigh) << 32 | data.nFileSizeLow;
    return Result<FileAttributeData>::Ok(result);
  }

  Result<std::unique_ptr<FileReader>> OpenForReading(const std::string& path) override {
    using Opened = Result<std::unique_ptr<FileReader>>;
    win::ScopedHandle file(::CreateFileA(path.c_str(), GENERIC_READ,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                         OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file.IsValid()) return Opened::Fail(win::LastError());
    return Opened::Ok(std::make_unique<WinFileReader>(std::move(file)));
  }

  Result<CalendarTime> ToCalendar(FileTime time) override { return Calendar(ToFiletime(time)); }

  Result<CalendarTime> ToLocalCalendar(FileTime time) override {
    const FILETIME utc = ToFiletime(time);
    FILETIME local;
    if (!::FileTimeToLocalFileTime(&utc, &local)) {
      return Result<CalendarTime>::Fail(win::LastError());
    }
    return Calendar(local);
  }
};

}  // namespace

FileSystem& GetFileSystem() {
  static WinFileSystem files;
  return files;
}

}  // namespace platform

#include "platform/win/open_for_reading.h"

#include <windows.h>

#include <optional>
#include <vector>

#include "platform/file_path_forms.h"
#include "platform/win/open_on_local_drive.h"

namespace platform::win {
namespace {

// GetFullPathNameA: the path as the system will take it, with "." and ".."
// resolved and device names such as "CON" made plain; empty when it fails.
std::string FullPath(const std::string& path) {
  if (path.empty()) return std::string();
  std::vector<char> buffer(MAX_PATH, '\0');
  for (;;) {
    const DWORD length = ::GetFullPathNameA(path.c_str(), static_cast<DWORD>(buffer.size()),
                                            buffer.data(), nullptr);
    if (length == 0) return std::string();
    if (length < buffer.size()) return std::string(buffer.data(), length);
    // Too small: the answer is the size needed, NUL included.
    buffer.assign(length, '\0');
  }
}

// A file on a disk (not a pipe, console or other device), and not a folder.
bool IsRegularFile(HANDLE file) {
  if (::GetFileType(file) != FILE_TYPE_DISK) return false;
  BY_HANDLE_FILE_INFORMATION information = {};
  if (!::GetFileInformationByHandle(file, &information)) return false;
  return (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// Anonymous: should the name still reach a pipe, its server cannot act as
// this process.
ScopedHandle OpenAnonymously(const std::string& full) {
  return ScopedHandle(::CreateFileA(full.c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL | SECURITY_SQOS_PRESENT |
                                        SECURITY_ANONYMOUS,
                                    nullptr));
}

// By the path's UTF-16 form, the one the system would make of it.
ScopedHandle OpenDrivePath(const std::string& full) {
  const std::optional<std::u16string> wide = path_forms::WideForm(full);
  if (!wide) {
    ::SetLastError(ERROR_INVALID_NAME);
    return ScopedHandle();
  }
  return OpenOnLocalDrive(*wide);
}

}  // namespace

ScopedHandle OpenForReading(const std::string& path, Reach reach) {
  const std::string full = FullPath(path);
  const bool allowed =
      reach == Reach::kDrivesOnly ? IsDiskPath(full) : IsDiskOrSharePath(full);
  if (!allowed) {
    ::SetLastError(ERROR_INVALID_NAME);
    return ScopedHandle();
  }
  ScopedHandle file = reach == Reach::kDrivesOnly ? OpenDrivePath(full) : OpenAnonymously(full);
  if (file.IsValid() && !IsRegularFile(file.Get())) {
    file = ScopedHandle();
    ::SetLastError(ERROR_ACCESS_DENIED);
  }
  return file;
}

}  // namespace platform::win

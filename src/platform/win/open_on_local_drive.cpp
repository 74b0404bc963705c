#include "platform/win/open_on_local_drive.h"

#include <windows.h>

#include <vector>

#include "platform/file_path_forms.h"
#include "platform/libraries.h"
#include "platform/win/grow_and_retry.h"
#include "platform/win/last_error.h"

namespace platform::win {
namespace {

constexpr DWORD kLandsElsewhere = ERROR_CANT_ACCESS_FILE;

// What ntdll's volume query speaks; not in every SDK the program is built
// with.
struct IoStatusBlock {
  union {
    LONG status;
    PVOID pointer;
  };
  ULONG_PTR information;
};
struct FsDeviceInformation {
  ULONG deviceType;
  ULONG characteristics;
};
constexpr ULONG kFileFsDeviceInformation = 4;  // FS_INFORMATION_CLASS
constexpr ULONG kFileRemoteDevice = 0x10;      // FILE_REMOTE_DEVICE
using QueryVolumeFunction = LONG WINAPI(HANDLE, IoStatusBlock*, PVOID, ULONG, ULONG);
// Vista and later.
using FinalPathFunction = DWORD WINAPI(HANDLE, LPWSTR, DWORD, DWORD);

const wchar_t* Wide(const std::u16string& text) {
  return reinterpret_cast<const wchar_t*>(text.c_str());
}

ScopedHandle Refused(DWORD error) {
  ::SetLastError(error);
  return ScopedHandle();
}

// The attributes of what `handle` holds; nothing when they cannot be read.
bool ReadAttributes(HANDLE handle, DWORD& attributes) {
  BY_HANDLE_FILE_INFORMATION information = {};
  if (!::GetFileInformationByHandle(handle, &information)) return false;
  attributes = information.dwFileAttributes;
  return true;
}

// The volume holds its files on this machine: no redirector answers for it.
// Every system from XP on has the query.
bool OnLocalVolume(HANDLE file) {
  const Result<std::unique_ptr<Library>> ntdll =
      GetLibraries().LoadFromSystemFolder("ntdll.dll");
  if (!ntdll) return false;
  const Result<QueryVolumeFunction*> query =
      EntryPoint<QueryVolumeFunction>(**ntdll, "NtQueryVolumeInformationFile");
  if (!query) return false;
  IoStatusBlock status = {};
  FsDeviceInformation device = {};
  if ((*query)(file, &status, &device, sizeof device, kFileFsDeviceInformation) < 0) return false;
  return (device.characteristics & kFileRemoteDevice) == 0;
}

// Where the system says the open file is, on the drive the path names. A
// system without the call (before Vista) says nothing, and the checks before
// the open stand alone. The name as opened, not normalized: normalizing
// would need every folder listed.
bool LandsOnClaimedDrive(HANDLE file, const std::u16string& fullPath) {
  const Result<std::unique_ptr<Library>> kernel =
      GetLibraries().LoadFromSystemFolder("kernel32.dll");
  if (!kernel) return false;
  const Result<FinalPathFunction*> finalPath =
      EntryPoint<FinalPathFunction>(**kernel, "GetFinalPathNameByHandleW");
  if (!finalPath) return true;
  std::u16string landed;
  const Sized<Done> attempt =
      GrowAndRetry(MAX_PATH, Growth::kReportedSize, 32768, [&](size_t capacity) {
        landed.assign(capacity, u'\0');
        const DWORD length = (*finalPath)(file, reinterpret_cast<wchar_t*>(&landed[0]),
                                          static_cast<DWORD>(capacity),
                                          FILE_NAME_OPENED | VOLUME_NAME_DOS);
        if (length == 0) return Sized<Done>::Fail(win::LastError(), 0);
        // Too small: the answer is the size needed, NUL included.
        if (length >= capacity) return Sized<Done>::Fail(kErrorInsufficientBuffer, length);
        landed.resize(length);
        return Sized<Done>::Ok({}, 0);
      });
  return attempt.ok() && platform::LandsOnClaimedDrive(landed, fullPath);
}

}  // namespace

ScopedHandle OpenOnLocalDrive(const std::u16string& fullPath) {
  // Read access, so that the missing delete sharing holds against others.
  std::vector<ScopedHandle> folders;
  for (const std::u16string& folder : path_forms::FoldersFromRoot(fullPath)) {
    ScopedHandle held(::CreateFileW(
        Wide(folder), FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
        nullptr, OPEN_EXISTING,
        FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT | SECURITY_SQOS_PRESENT |
            SECURITY_ANONYMOUS,
        nullptr));
    if (!held.IsValid()) {
      // A missing folder is a missing path, as the system says of the whole.
      return ::GetLastError() == ERROR_FILE_NOT_FOUND ? Refused(ERROR_PATH_NOT_FOUND) : ScopedHandle();
    }
    DWORD attributes = 0;
    if (!ReadAttributes(held.Get(), attributes)) return ScopedHandle();
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return Refused(kLandsElsewhere);
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) return Refused(ERROR_PATH_NOT_FOUND);
    // A drive that a redirector serves is not walked further.
    if (folders.empty() && !OnLocalVolume(held.Get())) return Refused(kLandsElsewhere);
    folders.push_back(std::move(held));
  }
  // Anonymous: should the name still reach a pipe, its server cannot act
  // as this process.
  ScopedHandle file(::CreateFileW(Wide(fullPath), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT |
                                      SECURITY_SQOS_PRESENT | SECURITY_ANONYMOUS,
                                  nullptr));
  if (!file.IsValid()) return file;
  DWORD attributes = 0;
  if (!ReadAttributes(file.Get(), attributes)) return ScopedHandle();
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) || !OnLocalVolume(file.Get()) ||
      !LandsOnClaimedDrive(file.Get(), fullPath)) {
    return Refused(kLandsElsewhere);
  }
  return file;
}

}  // namespace platform::win

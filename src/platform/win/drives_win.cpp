#include <windows.h>

#include "platform/drives.h"
#include "platform/win/last_error.h"

namespace platform {
namespace {

class WinDrives : public Drives {
 public:
  uint32_t DriveType(const std::string& root) override { return ::GetDriveTypeA(root.c_str()); }

  Result<DiskSpace> FreeSpace(const std::string& root) override {
    ULARGE_INTEGER freeToCaller = {};
    ULARGE_INTEGER total = {};
    ULARGE_INTEGER totalFree = {};
    if (!::GetDiskFreeSpaceExA(root.c_str(), &freeToCaller, &total, &totalFree))
      return Result<DiskSpace>::Fail(win::LastError());
    DiskSpace space;
    space.freeToCaller = freeToCaller.QuadPart;
    space.total = total.QuadPart;
    space.totalFree = totalFree.QuadPart;
    return Result<DiskSpace>::Ok(space);
  }
};

}  // namespace

Drives& GetDrives() {
  static WinDrives drives;
  return drives;
}

}  // namespace platform

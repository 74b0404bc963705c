#include "sections/logical_disks/logical_disks_section.h"

#include "common/progress.h"
#include "platform/drives.h"

namespace sections::logical_disks {

using common::TickProgress;

namespace {

std::string Megabytes(uint64_t bytes) { return std::to_string(static_cast<int64_t>(bytes >> 20)); }

}  // namespace

std::string Section() {
  std::string text = "*** Logical Disks *** \r\n";
  platform::Drives& drives = platform::GetDrives();
  // Floppy letters a: and b: are left alone: probing them can spin up a drive.
  for (char letter = 'c'; letter <= 'z'; ++letter) {
    TickProgress(false);
    const std::string root = std::string(1, letter) + ":\\";
    if (drives.DriveType(root) != platform::kDriveFixed) continue;
    const platform::Result<platform::DiskSpace> space = drives.FreeSpace(root);
    if (!space) continue;
    text += "HDD " + root + "  -> Size: " + Megabytes(space->total) +
            " MB  Free: " + Megabytes(space->totalFree) + " MB\r\n";
  }
  text += "\r\n";
  return text;
}

}  // namespace sections::logical_disks

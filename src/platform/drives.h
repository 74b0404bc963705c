// Drives: GetDriveTypeA, GetDiskFreeSpaceExA.
#pragma once

#include <cstdint>
#include <string>

#include "platform/result.h"

namespace platform {

// What GetDriveTypeA reports.
constexpr uint32_t kDriveUnknown = 0;
constexpr uint32_t kDriveNoRootDir = 1;
constexpr uint32_t kDriveRemovable = 2;
constexpr uint32_t kDriveFixed = 3;
constexpr uint32_t kDriveRemote = 4;
constexpr uint32_t kDriveCdRom = 5;
constexpr uint32_t kDriveRamDisk = 6;

struct DiskSpace {
  uint64_t freeToCaller = 0;
  uint64_t total = 0;
  uint64_t totalFree = 0;
};

class Drives {
 public:
  virtual ~Drives() = default;
  // GetDriveTypeA of a root path such as "c:\".
  virtual uint32_t DriveType(const std::string& root) = 0;
  // GetDiskFreeSpaceExA of a root path; its error when the query fails.
  virtual Result<DiskSpace> FreeSpace(const std::string& root) = 0;
};

Drives& GetDrives();

}  // namespace platform

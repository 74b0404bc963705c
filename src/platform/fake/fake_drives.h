// The drives a test gives its machine. Root paths compare without regard to
// case, as Windows compares them; a root the test did not add has no drive.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/drives.h"

namespace fake {

class FakeDrives : public platform::Drives {
 public:
  // A drive whose free-space query fails when `space` is empty.
  void Add(const std::string& root, uint32_t type, std::optional<platform::DiskSpace> space);

  uint32_t DriveType(const std::string& root) override;
  // A drive without space fails with ERROR_NOT_READY, a root that is no
  // drive with ERROR_PATH_NOT_FOUND.
  platform::Result<platform::DiskSpace> FreeSpace(const std::string& root) override;

  // Every root passed to DriveType, in call order, as given.
  std::vector<std::string> typeQueries;

 private:
  struct Drive {
    uint32_t type = platform::kDriveNoRootDir;
    std::optional<platform::DiskSpace> space;
  };
  std::map<std::string, Drive> drives_;  // by lower-cased root
};

FakeDrives& Drives();

}  // namespace fake

// Version resources of files: GetFileVersionInfoSizeA, GetFileVersionInfoA.
// The blocks inside are read by common/version_blocks.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/result.h"

namespace platform {

class VersionResources {
 public:
  virtual ~VersionResources() = default;
  // GetFileVersionInfoSizeA, then GetFileVersionInfoA into a buffer of that
  // size: the file's whole version resource, as it came. The error of the
  // call that failed when the size is 0 or the read fails.
  virtual Result<std::vector<uint8_t>> Read(const std::string& path) = 0;
};

VersionResources& GetVersionResources();

}  // namespace platform

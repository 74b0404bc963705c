// What the operating-system section knows about the running system.
#pragma once

#include <cstdint>
#include <string>

namespace sections::os_version {

// Platform codes.
constexpr uint32_t kPlatformDos = 0;
constexpr uint32_t kPlatformWin16 = 1;
constexpr uint32_t kPlatformWin9x = 2;
constexpr uint32_t kPlatformNt = 3;
constexpr uint32_t kPlatformCe = 4;

// Product types.
constexpr uint32_t kWorkstation = 0;
constexpr uint32_t kServer = 1;
constexpr uint32_t kDomainController = 2;

// The reported fields hold what the platform gave; the section reads the
// effective ones, which differ only for 16-bit Windows.
struct OsVersionRecord {
  uint32_t reportedMajor = 0;
  uint32_t reportedMinor = 0;
  uint32_t reportedBuild = 0;
  uint32_t reportedPlatform = 0;
  uint32_t reportedProcessor = 0;
  std::string reportedServicePack;
  uint16_t reportedServicePackMajor = 0;
  uint16_t reportedServicePackMinor = 0;

  uint32_t major = 0;
  uint32_t minor = 0;
  uint32_t build = 0;
  uint32_t currentBuildNumber = 0;  // CurrentBuild
  uint32_t releaseNumber = 0;       // ReleaseId
  uint32_t platform = 0;
  std::string servicePack;
  uint16_t servicePackMajor = 0;
  uint16_t servicePackMinor = 0;
  uint32_t suiteFlags = 0;
  uint32_t productType = kWorkstation;
  uint32_t nativeProcessor = 0;
};

}  // namespace sections::os_version

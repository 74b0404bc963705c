// Version and processor queries: GetModuleHandleA("KERNEL32.DLL"),
// GetProcAddress, GetVersionExA, GetVersion, GetSystemInfo,
// GetNativeSystemInfo, GetSystemMetrics, VerifyVersionInfoW with
// VerSetConditionMask.
#pragma once

#include <cstdint>
#include <string>

#include "platform/result.h"

namespace platform {

// What GetVersionExA fills in. The basic structure (148 bytes) ends after the
// service-pack text; the fields after it stay 0 for a basic query.
struct OsVersionInfo {
  uint32_t major = 0;
  uint32_t minor = 0;
  uint32_t build = 0;       // dwBuildNumber as given: on 9x its high word is the version
  uint32_t platformId = 0;  // VER_PLATFORM_WIN32s 0, _WINDOWS 1, _NT 2, _CE 3
  std::string servicePack;  // szCSDVersion up to its first NUL, at most 128 characters
  uint16_t servicePackMajor = 0;
  uint16_t servicePackMinor = 0;
  uint16_t suiteMask = 0;
  uint8_t productType = 0;  // VER_NT_WORKSTATION 1, _DOMAIN_CONTROLLER 2, _SERVER 3
};

class OsVersion {
 public:
  virtual ~OsVersion() = default;

  // GetModuleHandleA("KERNEL32.DLL") gives a module.
  virtual bool HasKernel32() = 0;
  // GetProcAddress finds `name` in KERNEL32.DLL.
  virtual bool Kernel32Exports(const std::string& name) = 0;

  // GetVersionExA with OSVERSIONINFOEXA (size 156); its error when it fails,
  // ERROR_PROC_NOT_FOUND when the function is not there.
  virtual Result<OsVersionInfo> GetVersionExtended() = 0;
  // GetVersionExA with OSVERSIONINFOA (size 148); its error when it fails,
  // ERROR_PROC_NOT_FOUND when the function is not there.
  virtual Result<OsVersionInfo> GetVersionBasic() = 0;
  // GetVersion: major in the lowest byte, minor in the next.
  virtual uint32_t GetVersion() = 0;

  // wProcessorArchitecture of GetSystemInfo: the processor as this process sees it.
  virtual uint32_t SystemProcessorArchitecture() = 0;
  // wProcessorArchitecture of GetNativeSystemInfo; ERROR_PROC_NOT_FOUND when
  // the function is not there.
  virtual Result<uint32_t> NativeProcessorArchitecture() = 0;

  virtual int GetSystemMetrics(int index) = 0;

  // VerifyVersionInfoW: the system is at least major.minor with service-pack
  // major at least 0 (greater-or-equal on all three).
  virtual bool VersionAtLeast(uint32_t major, uint32_t minor) = 0;
};

OsVersion& GetOsVersion();

}  // namespace platform

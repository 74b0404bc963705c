// The version, processor and metrics a test gives its machine.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "platform/os_version.h"

namespace fake {

class FakeOsVersion : public platform::OsVersion {
 public:
  bool HasKernel32() override { return kernel32Loaded; }
  bool Kernel32Exports(const std::string& name) override;
  // A missing function gives ERROR_PROC_NOT_FOUND, a failing query
  // ERROR_INVALID_PARAMETER.
  platform::Result<platform::OsVersionInfo> GetVersionExtended() override;
  platform::Result<platform::OsVersionInfo> GetVersionBasic() override;
  uint32_t GetVersion() override { return versionDword; }
  uint32_t SystemProcessorArchitecture() override { return systemArchitecture; }
  platform::Result<uint32_t> NativeProcessorArchitecture() override;
  int GetSystemMetrics(int index) override;
  bool VersionAtLeast(uint32_t major, uint32_t minor) override;

  bool kernel32Loaded = true;
  std::set<std::string> kernel32Functions = {"GetVersionExA", "GetNativeSystemInfo"};

  // What GetVersionExA reports; the basic query gives its first fields.
  platform::OsVersionInfo version;
  bool extendedQueryFails = false;
  bool basicQueryFails = false;
  uint32_t versionDword = 0;  // GetVersion

  uint32_t systemArchitecture = 0;  // GetSystemInfo
  uint32_t nativeArchitecture = 0;  // GetNativeSystemInfo
  std::map<int, int> systemMetrics;  // absent indexes give 0

  // The version VerifyVersionInfoW compares against: the true one, which
  // GetVersionExA may hide behind a compatibility value.
  uint32_t trueMajor = 0;
  uint32_t trueMinor = 0;
};

FakeOsVersion& OsVersion();

}  // namespace fake

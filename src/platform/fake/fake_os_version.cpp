#include "platform/fake/fake_os_version.h"

#include "platform/fake/fake_reset.h"

namespace fake {
namespace {
const ResetRegistration kReset([] { OsVersion() = FakeOsVersion(); });
}  // namespace

bool FakeOsVersion::Kernel32Exports(const std::string& name) {
  return kernel32Loaded && kernel32Functions.count(name) != 0;
}

std::optional<platform::OsVersionInfo> FakeOsVersion::GetVersionExtended() {
  if (!Kernel32Exports("GetVersionExA") || extendedQueryFails) return std::nullopt;
  return version;
}

std::optional<platform::OsVersionInfo> FakeOsVersion::GetVersionBasic() {
  if (!Kernel32Exports("GetVersionExA") || basicQueryFails) return std::nullopt;
  platform::OsVersionInfo basic;
  basic.major = version.major;
  basic.minor = version.minor;
  basic.build = version.build;
  basic.platformId = version.platformId;
  basic.servicePack = version.servicePack;
  return basic;
}

std::optional<uint32_t> FakeOsVersion::NativeProcessorArchitecture() {
  if (!Kernel32Exports("GetNativeSystemInfo")) return std::nullopt;
  return nativeArchitecture;
}

int FakeOsVersion::GetSystemMetrics(int index) {
  const auto found = systemMetrics.find(index);
  return found == systemMetrics.end() ? 0 : found->second;
}

bool FakeOsVersion::VersionAtLeast(uint32_t major, uint32_t minor) {
  return trueMajor != major ? trueMajor > major : trueMinor >= minor;
}

FakeOsVersion& OsVersion() {
  static FakeOsVersion osVersion;
  return osVersion;
}

}  // namespace fake

platform::OsVersion& platform::GetOsVersion() { return fake::OsVersion(); }

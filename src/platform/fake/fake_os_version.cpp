#include "platform/fake/fake_os_version.h"

#include "platform/fake/fake_reset.h"
#include "platform/win32_errors.h"

namespace fake {
namespace {
using VersionResult = platform::Result<platform::OsVersionInfo>;

const ResetRegistration kReset([] { OsVersion() = FakeOsVersion(); });
}  // namespace

bool FakeOsVersion::Kernel32Exports(const std::string& name) {
  return kernel32Loaded && kernel32Functions.count(name) != 0;
}

VersionResult FakeOsVersion::GetVersionExtended() {
  if (!Kernel32Exports("GetVersionExA")) return VersionResult::Fail(platform::kErrorProcNotFound);
  if (extendedQueryFails) return VersionResult::Fail(platform::kErrorInvalidParameter);
  return VersionResult::Ok(version);
}

VersionResult FakeOsVersion::GetVersionBasic() {
  if (!Kernel32Exports("GetVersionExA")) return VersionResult::Fail(platform::kErrorProcNotFound);
  if (basicQueryFails) return VersionResult::Fail(platform::kErrorInvalidParameter);
  platform::OsVersionInfo basic;
  basic.major = version.major;
  basic.minor = version.minor;
  basic.build = version.build;
  basic.platformId = version.platformId;
  basic.servicePack = version.servicePack;
  return VersionResult::Ok(basic);
}

platform::Result<uint32_t> FakeOsVersion::NativeProcessorArchitecture() {
  if (!Kernel32Exports("GetNativeSystemInfo")) {
    return platform::Result<uint32_t>::Fail(platform::kErrorProcNotFound);
  }
  return platform::Result<uint32_t>::Ok(nativeArchitecture);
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

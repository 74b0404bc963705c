#include "platform/fake/fake_os_version.h"

#include "platform/fake/fake_reset.h"
#include "platform/fake/fault_point.h"
#include "platform/win32_errors.h"

namespace fake {
namespace {
using VersionResult = platform::Result<platform::OsVersionInfo>;

const ResetRegistration kReset([] { OsVersion() = FakeOsVersion(); });
}  // namespace

bool FakeOsVersion::Kernel32Exports(const std::string& name) {
  if (CallFails("os_version.Kernel32Exports")) return false;
  return kernel32Loaded && kernel32Functions.count(name) != 0;
}

VersionResult FakeOsVersion::GetVersionExtended() {
  if (CallFails("os_version.GetVersionExtended"))
    return VersionResult::Fail(platform::kErrorInvalidParameter);
  if (!Kernel32Exports("GetVersionExA")) return VersionResult::Fail(platform::kErrorProcNotFound);
  if (extendedQueryFails) return VersionResult::Fail(platform::kErrorInvalidParameter);
  return VersionResult::Ok(version);
}

VersionResult FakeOsVersion::GetVersionBasic() {
  if (CallFails("os_version.GetVersionBasic"))
    return VersionResult::Fail(platform::kErrorInvalidParameter);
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
  if (CallFails("os_version.NativeProcessorArchitecture"))
    return platform::Result<uint32_t>::Fail(platform::kErrorProcNotFound);
  if (!Kernel32Exports("GetNativeSystemInfo")) {
    return platform::Result<uint32_t>::Fail(platform::kErrorProcNotFound);
  }
  return platform::Result<uint32_t>::Ok(nativeArchitecture);
}

int FakeOsVersion::GetSystemMetrics(int index) {
  if (CallFails("os_version.GetSystemMetrics")) return 0;
  const auto found = systemMetrics.find(index);
  return found == systemMetrics.end() ? 0 : found->second;
}

bool FakeOsVersion::VersionAtLeast(uint32_t major, uint32_t minor) {
  if (CallFails("os_version.VersionAtLeast")) return false;
  return trueMajor != major ? trueMajor > major : trueMinor >= minor;
}

FakeOsVersion& OsVersion() {
  static FakeOsVersion osVersion;
  return osVersion;
}

}  // namespace fake

platform::OsVersion& platform::GetOsVersion() { return fake::OsVersion(); }

// The version queries against the system's own answers.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>

#include "platform/os_version.h"

namespace {

TEST(OsVersionWinTest, ExtendedAndBasicQueriesGiveTheSystemsVersion) {
  OSVERSIONINFOEXA expected;
  std::memset(&expected, 0, sizeof expected);
  expected.dwOSVersionInfoSize = sizeof expected;
  ASSERT_TRUE(::GetVersionExA(reinterpret_cast<LPOSVERSIONINFOA>(&expected)));

  platform::OsVersion& system = platform::GetOsVersion();
  const platform::Result<platform::OsVersionInfo> extended = system.GetVersionExtended();
  ASSERT_TRUE(extended) << extended.error();
  EXPECT_EQ(extended->major, expected.dwMajorVersion);
  EXPECT_EQ(extended->minor, expected.dwMinorVersion);
  EXPECT_EQ(extended->build, expected.dwBuildNumber);
  EXPECT_EQ(extended->servicePack, std::string(expected.szCSDVersion));
  EXPECT_EQ(extended->servicePackMajor, expected.wServicePackMajor);
  EXPECT_EQ(extended->productType, expected.wProductType);

  const platform::Result<platform::OsVersionInfo> basic = system.GetVersionBasic();
  ASSERT_TRUE(basic) << basic.error();
  EXPECT_EQ(basic->major, expected.dwMajorVersion);
  EXPECT_EQ(basic->platformId, expected.dwPlatformId);
  // The basic structure ends before the service-pack numbers.
  EXPECT_EQ(basic->servicePackMajor, 0);
  EXPECT_EQ(basic->productType, 0);
}

TEST(OsVersionWinTest, NativeArchitectureIsTheSystemsOwn) {
  SYSTEM_INFO expected;
  std::memset(&expected, 0, sizeof expected);
  ::GetNativeSystemInfo(&expected);
  const platform::Result<uint32_t> native = platform::GetOsVersion().NativeProcessorArchitecture();
  ASSERT_TRUE(native) << native.error();
  EXPECT_EQ(*native, expected.wProcessorArchitecture);
}

}  // namespace

// Filling the OS version record: the version paths, the suite flags and the
// registry values behind them.
#include <string>
#include <vector>

#include "machines/machine_fixture.h"
#include "platform/fake/fake_os_version.h"
#include "platform/fake/fake_registry.h"
#include "sections/os_version/fill_os_version.h"
#include "sections/os_version/win_info.h"

using sections::os_version::WinInfo;

namespace os = sections::os_version;

namespace {

using platform::RegistryRoot;
using namespace std::string_literals;

constexpr auto kMachine = RegistryRoot::kLocalMachine;
constexpr char kCurrentVersion[] = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
constexpr char kProductOptions[] = "System\\CurrentControlSet\\Control\\ProductOptions";

std::vector<uint8_t> Bytes(const std::string& text) {
  return std::vector<uint8_t>(text.begin(), text.end());
}

// Text and its NUL, padded with NULs to `size` bytes.
std::vector<uint8_t> Padded(const std::string& text, size_t size) {
  std::vector<uint8_t> bytes = Bytes(text);
  bytes.resize(size, 0);
  return bytes;
}

class OsVersionRecordTest : public MachineTest {
 protected:
  os::OsVersionRecord Fill() {
    os::OsVersionRecord record;
    EXPECT_TRUE(os::FillOsVersionRecord(record));
    EXPECT_EQ(fake::Registry().openKeys, 0);
    return record;
  }
  fake::FakeOsVersion& system = fake::OsVersion();
  fake::FakeRegistry& registry = fake::Registry();
};

// NT 4 before service pack 4 has only the basic structure.
class BasicPathTest : public OsVersionRecordTest {
 protected:
  void SetUp() override {
    OsVersionRecordTest::SetUp();
    system.version = {4, 0, 1381, 2, "Service Pack 3", 3, 2, 0x0013, 3};
    system.extendedQueryFails = true;
  }
};

TEST_F(BasicPathTest, TakesTheServicePackFromItsTextAndTheRestFromTheRegistry) {
  registry.SetString(kMachine, kProductOptions, "ProductType", "lanmannt");
  registry.SetValue(kMachine, kProductOptions, "ProductSuite", platform::kRegMultiSz,
                    Bytes("Enterprise\0Terminal Server\0\0"s));
  registry.SetDword(kMachine, "System\\CurrentControlSet\\Control\\Terminal Server",
                    "TSAppCompat", 1);
  registry.SetString(kMachine, kCurrentVersion, "CurrentType", "Multiprocessor Free");
  registry.SetString(kMachine, kCurrentVersion, "CurrentBuild", "1381");
  const os::OsVersionRecord record = Fill();
  EXPECT_EQ(record.platform, os::kPlatformNt);
  EXPECT_EQ(record.servicePackMajor, 3);
  EXPECT_EQ(record.servicePackMinor, 0);  // the suite mask and minor are not in the basic answer
  EXPECT_EQ(record.productType, os::kDomainController);
  EXPECT_EQ(record.suiteFlags, 0x4u | 0x2u | 0x10u | 0x200u | 0x1000u);
  EXPECT_EQ(record.currentBuildNumber, 0u);  // read on the extended path only
  EXPECT_EQ(WinInfo().GetOperatingSystemInfo(),
            "*** Operating System *** \r\n\r\n"
            "OS build: Windows NT (Primary Domain Controller)(Enterprise)\r\n"
            "Version:  4.0;  Build: 1381 (0; 0);  Service Pack: 3\r\n"
            "CPU support: Multiprocessor Free\r\n"
            "CPU: x86 - 32\r\n");
}

TEST_F(BasicPathTest, ProductTypeNames) {
  struct Case {
    const char* productType;
    uint32_t type;
    uint32_t flags;
  };
  for (const Case& c : {Case{"LANMANNT", os::kDomainController, 0x4},
                        Case{"ServerNT", os::kServer, 0}, Case{"LanSecNT", os::kDomainController, 0x8},
                        Case{"WINNT", os::kWorkstation, 0}, Case{"Other", os::kWorkstation, 0}}) {
    SCOPED_TRACE(c.productType);
    registry.SetString(kMachine, kProductOptions, "ProductType", c.productType);
    const os::OsVersionRecord record = Fill();
    EXPECT_EQ(record.productType, c.type);
    EXPECT_EQ(record.suiteFlags, c.flags);
  }
}

TEST_F(BasicPathTest, WalksTheProductSuiteOnlyWhenItIsAListWithAFirstEntry) {
  struct Case {
    const char* label;
    uint32_t type;
    std::string bytes;
    uint32_t flags;
  };
  const Case cases[] = {
      {"every entry", platform::kRegMultiSz,
       "Small Business\0Personal\0SBS\0Terminal Server\0\0"s, 0x1 | 0x40 | 0x10},
      {"stops at an empty entry", platform::kRegMultiSz,
       "Enterprise\0\0Personal\0\0"s, 0x2},
      {"last entry without its NUL", platform::kRegMultiSz,
       "Enterprise\0Personal"s, 0x2 | 0x40},
      {"names compare exactly", platform::kRegMultiSz,
       "enterprise\0Personal \0\0"s, 0},
      {"empty first entry", platform::kRegMultiSz, "\0Enterprise\0\0"s, 0},
      {"plain string", platform::kRegSz, "Enterprise\0"s, 0},
      {"empty list", platform::kRegMultiSz, std::string(), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    registry.SetValue(kMachine, kProductOptions, "ProductSuite", c.type, Bytes(c.bytes));
    EXPECT_EQ(Fill().suiteFlags, c.flags);
  }
}

TEST_F(BasicPathTest, NinetyFiveFamilyKeepsItsBuildLowWord) {
  system.version = {4, 0, 0x040003B6, 1, " C", 0, 0, 0, 0};
  registry.SetString(kMachine, kCurrentVersion, "CurrentType", "Uniprocessor Free");
  const os::OsVersionRecord record = Fill();
  EXPECT_EQ(record.platform, os::kPlatformWin9x);
  EXPECT_EQ(record.build, 950u);
  EXPECT_EQ(record.suiteFlags, 0u);  // no kernel type outside NT
  EXPECT_EQ(WinInfo().GetOperatingSystemInfo(),
            "*** Operating System *** \r\n\r\nOS build: Windows 95\r\nCPU: x86 - 32\r\n");
}

TEST_F(BasicPathTest, Win32sIsSixteenBitWindows) {
  system.version = {1, 30, 0, 0, "Win32s", 0, 0, 0, 0};
  const os::OsVersionRecord record = Fill();
  EXPECT_EQ(record.reportedPlatform, os::kPlatformWin9x);
  EXPECT_EQ(record.reportedMajor, 1u);
  EXPECT_EQ(record.reportedServicePack, "Win32s");
  EXPECT_EQ(record.platform, os::kPlatformWin16);
  EXPECT_EQ(record.major, 3u);
  EXPECT_EQ(record.minor, 10u);
  EXPECT_EQ(record.servicePack, "");
  EXPECT_EQ(WinInfo().GetOperatingSystemInfo(),
            "*** Operating System *** \r\n\r\nOS build: Windows\r\nCPU: x86 - 32\r\n");
}

// NT 3.x has no GetVersionExA: GetVersion and CSDVersion.
class WithoutGetVersionExTest : public OsVersionRecordTest {
 protected:
  void SetUp() override {
    OsVersionRecordTest::SetUp();
    system.kernel32Functions.clear();
    system.versionDword = 0x04213303;  // 3.51: major in the lowest byte
    system.systemArchitecture = 0;
    system.nativeArchitecture = 9;  // not asked: GetNativeSystemInfo is missing too
    registry.SetString(kMachine, kCurrentVersion, "CurrentType", "Uniprocessor Free");
  }
};

TEST_F(WithoutGetVersionExTest, ServicePackFromCsdVersionText) {
  registry.SetString(kMachine, "Software\\Microsoft\\Windows NT\\CurrentVersion", "CSDVersion",
                     "Service Pack 5");
  const os::OsVersionRecord record = Fill();
  EXPECT_EQ(record.reportedServicePackMajor, 5);
  EXPECT_EQ(record.suiteFlags, 0u);  // the kernel type is not read on this path
  EXPECT_EQ(WinInfo().GetOperatingSystemInfo(),
            "*** Operating System *** \r\n\r\n"
            "OS build: Windows NT (Workstation)\r\n"
            "Version:  3.51;  Service Pack: 5\r\n"
            "CPU support: \r\n"
            "CPU: x86 - 32\r\n");
}

TEST_F(WithoutGetVersionExTest, ServicePackFromCsdVersionOfOtherTypes) {
  struct Case {
    const char* label;
    uint32_t type;
    std::vector<uint8_t> bytes;
    uint16_t servicePack;
  };
  const Case cases[] = {
      {"dword", platform::kRegDword, {0x00, 0x03, 0x00, 0x00}, 3},
      {"dword uses bits 8 to 15", platform::kRegDword, {0xFF, 0x02, 0x07, 0x00}, 2},
      {"text without a digit", platform::kRegSz, Bytes("None\0"s), 0},
      {"binary", platform::kRegBinary, {0x00, 0x03, 0x00, 0x00}, 0},
      {"longer than 128 bytes", platform::kRegSz, Padded("Service Pack 4", 129), 0},
      {"128 bytes", platform::kRegSz, Padded("Service Pack 4", 128), 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    registry.SetValue(kMachine, kCurrentVersion, "CSDVersion", c.type, c.bytes);
    const os::OsVersionRecord record = Fill();
    EXPECT_EQ(record.servicePackMajor, c.servicePack);
    EXPECT_EQ(record.reportedServicePackMajor, c.servicePack);
  }
}

TEST_F(WithoutGetVersionExTest, BothProcessorsFromGetSystemInfo) {
  const os::OsVersionRecord record = Fill();
  EXPECT_EQ(record.nativeProcessor, 1u);
  EXPECT_EQ(record.reportedProcessor, 1u);
}

// Windows XP and later: the extended structure.
class ExtendedPathTest : public OsVersionRecordTest {
 protected:
  void SetUp() override {
    OsVersionRecordTest::SetUp();
    system.version = {5, 1, 2600, 2, "Service Pack 3", 3, 0, 0, 1};
    system.trueMajor = 5;
    system.trueMinor = 1;
  }
};

TEST_F(ExtendedPathTest, SuiteMaskBits) {
  system.version.suiteMask = 0xFFFF;
  EXPECT_EQ(Fill().suiteFlags, 0x1u | 0x2u | 0x10u | 0x20u | 0x40u | 0x80u | 0x100u | 0x200u);
  system.version.suiteMask = 0x0024;  // back office, communications: not kept
  EXPECT_EQ(Fill().suiteFlags, 0u);
}

TEST_F(ExtendedPathTest, EditionsFromMetricsAndActivationKeys) {
  struct Case {
    const char* label;
    std::map<int, int> metrics;
    uint32_t mediaCenterInstalled, tabletInstalled;
    uint32_t flags;
  };
  const Case cases[] = {
      {"none", {}, 0, 0, 0},
      {"media center metric", {{87, 1}}, 0, 0, 0x4000},
      {"media center key", {}, 1, 0, 0x4000},
      {"tablet metric", {{86, 1}}, 0, 0, 0x8000},
      {"tablet key", {}, 0, 2, 0x8000},
      {"starter", {{88, 1}}, 0, 0, 0x10000},
      {"server r2", {{89, 1}}, 0, 0, 0x20000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    system.systemMetrics = c.metrics;
    registry.SetDword(kMachine, "System\\WPA\\MediaCenter", "Installed", c.mediaCenterInstalled);
    registry.SetDword(kMachine, "System\\WPA\\TabletPC", "Installed", c.tabletInstalled);
    EXPECT_EQ(Fill().suiteFlags, c.flags);
  }
}

TEST_F(ExtendedPathTest, ProductTypeAndPlatformCodes) {
  struct Case {
    uint8_t productType;
    uint32_t platformId;
    uint32_t type, platform;
  };
  for (const Case& c : {Case{1, 2, os::kWorkstation, os::kPlatformNt},
                        Case{2, 1, os::kDomainController, os::kPlatformWin9x},
                        Case{3, 3, os::kServer, os::kPlatformCe},
                        Case{0, 0, os::kWorkstation, os::kPlatformDos},
                        Case{7, 5, os::kWorkstation, os::kPlatformDos}}) {
    SCOPED_TRACE(c.platformId);
    system.version.productType = c.productType;
    system.version.platformId = c.platformId;
    const os::OsVersionRecord record = Fill();
    EXPECT_EQ(record.productType, c.type);
    EXPECT_EQ(record.platform, c.platform);
    EXPECT_EQ(record.reportedPlatform, c.platform);
  }
}

// ProductType and CurrentType are read into 1024 bytes, more than the shared
// string reader's 511.
TEST_F(ExtendedPathTest, LongRegistryTextsFitUpTo1024Bytes) {
  struct Case {
    const char* label;
    size_t size;
    uint32_t flags;
  };
  for (const Case& c : {Case{"600 bytes", 600, 0x4 | 0x1000}, Case{"1024 bytes", 1024, 0x4 | 0x1000},
                        Case{"1025 bytes", 1025, 0}}) {
    SCOPED_TRACE(c.label);
    registry.SetValue(kMachine, kProductOptions, "ProductType", platform::kRegSz,
                      Padded("LanManNT", c.size));
    registry.SetValue(kMachine, kCurrentVersion, "CurrentType", platform::kRegSz,
                      Padded("multiprocessor free", c.size));
    EXPECT_EQ(Fill().suiteFlags, c.flags);
  }
}

TEST_F(ExtendedPathTest, LongTextWithoutNulStaysInsideItsBytes) {
  registry.SetValue(kMachine, kCurrentVersion, "CurrentType", platform::kRegSz,
                    Bytes(std::string(1024, 'U')));
  EXPECT_EQ(Fill().suiteFlags, 0u);
}

TEST_F(ExtendedPathTest, RegistryNumbers) {
  struct Case {
    const char* currentBuild;
    const char* releaseId;
    uint32_t build, release;
  };
  for (const Case& c : {Case{"19045", "2009", 19045, 2009}, Case{"7601x", "20H2", 7601, 20},
                        Case{"", "H2", 0, 0}, Case{" 7601", "-1", 0, 0},
                        Case{"99999999999", "2147483648", 0x7FFFFFFF, 0x7FFFFFFF}}) {
    SCOPED_TRACE(c.currentBuild);
    registry.SetString(kMachine, kCurrentVersion, "CurrentBuild", c.currentBuild);
    registry.SetString(kMachine, kCurrentVersion, "ReleaseId", c.releaseId);
    const os::OsVersionRecord record = Fill();
    EXPECT_EQ(record.currentBuildNumber, c.build);
    EXPECT_EQ(record.releaseNumber, c.release);
  }
}

TEST_F(ExtendedPathTest, ServicePackLetterCorrectionNeedsMinorAndServicePackOne) {
  registry.SetString(kMachine, kCurrentVersion, "SubVersionNumber", "a");
  struct Case {
    uint32_t major, minor;
    uint16_t servicePack;
    uint16_t corrected;
  };
  for (const Case& c : {Case{5, 1, 1, 1}, Case{5, 2, 1, 1}, Case{5, 0, 1, 0}, Case{5, 1, 2, 0},
                        Case{6, 0, 1, 0}}) {
    SCOPED_TRACE(std::to_string(c.major) + "." + std::to_string(c.minor));
    system.version.major = c.major;
    system.version.minor = c.minor;
    system.version.servicePackMajor = c.servicePack;
    const os::OsVersionRecord record = Fill();
    EXPECT_EQ(record.servicePackMinor, c.corrected);
    EXPECT_EQ(record.reportedServicePackMinor, c.corrected);
  }
}

TEST_F(ExtendedPathTest, ProcessorsFromBothQueries) {
  system.systemArchitecture = 0;
  system.nativeArchitecture = 9;
  os::OsVersionRecord record = Fill();
  EXPECT_EQ(record.reportedProcessor, 1u);
  EXPECT_EQ(record.nativeProcessor, 6u);
  system.kernel32Functions.erase("GetNativeSystemInfo");
  record = Fill();
  EXPECT_EQ(record.nativeProcessor, 1u);
}

}  // namespace

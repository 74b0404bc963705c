// Names of the 9x and NT families.
#include "sections/os_version/windows_names.h"

#include "machines/machine_fixture.h"
#include "platform/fake/fake_os_version.h"

namespace os = sections::os_version;

namespace {

struct Windows9xCase {
  uint32_t major, minor, build;
  const char* name;
};

class Windows9xNameTest : public MachineTest, public ::testing::WithParamInterface<Windows9xCase> {};

TEST_P(Windows9xNameTest, FirstMatchingRow) {
  os::OsVersionRecord record;
  record.platform = os::kPlatformWin9x;
  record.major = GetParam().major;
  record.minor = GetParam().minor;
  record.build = GetParam().build;
  EXPECT_EQ(os::Windows9xName(record), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Table, Windows9xNameTest,
                         ::testing::Values(Windows9xCase{4, 0, 950, "Windows 95"},
                                           Windows9xCase{4, 0, 951, "Windows 95 SP1"},
                                           Windows9xCase{4, 10, 1080, "Windows 95 SP1"},
                                           Windows9xCase{4, 0xFFFFFFFF, 1000, "Windows 95 SP1"},
                                           Windows9xCase{4, 9, 0xFFFF, "Windows 95 C (OSR2.5)"},
                                           Windows9xCase{4, 3, 1081, "Windows 95 B (OSR2)"},
                                           Windows9xCase{4, 9, 1213, "Windows 95 B (OSR2)"},
                                           Windows9xCase{4, 3, 1214, "Windows 95 C (OSR2.5)"},
                                           Windows9xCase{4, 10, 1998, "Windows 98"},
                                           Windows9xCase{4, 10, 1999, "Windows 98 SP1"},
                                           Windows9xCase{4, 10, 2182, "Windows 98 SP1"},
                                           Windows9xCase{4, 10, 2183, "Windows 98 Second Edition"},
                                           Windows9xCase{4, 90, 3000, "Windows Millenium Edition"},
                                           Windows9xCase{4, 10, 1500, "Windows Unknown"},
                                           Windows9xCase{4, 0, 900, "Windows Unknown"},
                                           Windows9xCase{5, 0, 950, "Windows Unknown"}));

struct NtCase {
  const char* label;
  uint32_t major, minor;            // the record's numbers
  uint32_t trueMajor, trueMinor;    // what the version test sees
  uint32_t productType;
  uint32_t flags;
  const char* name;
};

class WindowsNtNameTest : public MachineTest, public ::testing::WithParamInterface<NtCase> {};

TEST_P(WindowsNtNameTest, Rules) {
  const NtCase& c = GetParam();
  fake::OsVersion().trueMajor = c.trueMajor;
  fake::OsVersion().trueMinor = c.trueMinor;
  os::OsVersionRecord record;
  record.platform = os::kPlatformNt;
  record.major = c.major;
  record.minor = c.minor;
  record.productType = c.productType;
  record.suiteFlags = c.flags;
  EXPECT_EQ(os::WindowsNtName(record), c.name);
}

constexpr uint32_t kW = os::kWorkstation, kS = os::kServer, kDc = os::kDomainController;

INSTANTIATE_TEST_SUITE_P(
    Table, WindowsNtNameTest,
    ::testing::Values(
        NtCase{"Nt4Workstation", 4, 0, 4, 0, kW, 0, "Windows NT (Workstation)"},
        NtCase{"Nt4ServerEnterprise", 4, 0, 4, 0, kS, 0x2, "Windows NT (Server)(Enterprise)"},
        NtCase{"Nt4Pdc", 4, 0, 4, 0, kDc, 0x4 | 0x8, "Windows NT (Primary Domain Controller)"},
        NtCase{"Nt4Bdc", 4, 0, 4, 0, kDc, 0x8 | 0x20 | 0x2,
               "Windows NT (Backup Domain Controller)(Datacenter)"},
        NtCase{"Nt4PlainDomainController", 4, 0, 4, 0, kDc, 0, "Windows NT "},
        NtCase{"Nt351", 3, 51, 3, 51, kW, 0, "Windows NT (Workstation)"},
        NtCase{"Windows2000Professional", 5, 0, 5, 0, kW, 0, "Windows 2000 (Professional)"},
        NtCase{"Windows2000AdvancedServer", 5, 0, 5, 0, kS, 0x2,
               "Windows 2000 (Server)(Advanced Server)"},
        NtCase{"Windows2000DatacenterDc", 5, 0, 5, 0, kDc, 0x20 | 0x2,
               "Windows 2000 (Domain Controller)(Datacenter)"},
        NtCase{"XpStarter", 5, 1, 5, 1, kW, 0x10000 | 0x40, "Windows XP (Starter Edition) "},
        NtCase{"XpPersonal", 5, 1, 5, 1, kW, 0x40, "Windows XP (Personal) "},
        NtCase{"XpProfessional", 5, 1, 5, 1, kW, 0, "Windows XP (Professional) "},
        NtCase{"Server2003Standard", 5, 2, 5, 2, kS, 0, "Windows Server 2003 (Standard Edition)"},
        NtCase{"Server2003Web", 5, 2, 5, 2, kS, 0x80, "Windows Server 2003 (Web Edition)"},
        NtCase{"Server2003Dc", 5, 2, 5, 2, kDc, 0x2,
               "Windows Server 2003 (Domain Controller) (Enterprise Edition)"},
        NtCase{"Server2003R2Datacenter", 5, 2, 5, 2, kS, 0x20000 | 0x20 | 0x2,
               "Windows Server 2003 R2 (Datacenter Edition)"},
        NtCase{"Server2003R2Dc", 5, 2, 5, 2, kDc, 0x20000,
               "Windows Server 2003 R2 (Domain Controller) "},
        NtCase{"XpFamilyUnknownType", 5, 1, 5, 1, 7, 0, "Windows Unknown "},
        NtCase{"VistaStarter", 6, 0, 6, 0, kW, 0x10000, "Windows Vista (Starter Edition)"},
        NtCase{"VistaPersonal", 6, 0, 6, 0, kW, 0x40, "Windows Vista (Personal)"},
        NtCase{"Server2008", 6, 0, 6, 0, kS, 0, "Windows Vista (Professional)"},
        NtCase{"Windows7", 6, 1, 6, 1, kW, 0, "Windows 7"},
        NtCase{"Server2012", 6, 2, 6, 2, kS, 0, "Windows 8"},
        NtCase{"Windows81", 6, 3, 6, 3, kW, 0, "Windows 8.1"},
        NtCase{"Windows11", 10, 0, 10, 0, kW, 0, "Windows 10"},
        // The version test decides once the record is past 5.0.
        NtCase{"Windows10ReportedAs62", 6, 2, 10, 0, kW, 0, "Windows 10"},
        NtCase{"XpRecordOnWindows7", 5, 1, 6, 1, kW, 0x40, "Windows 7"},
        NtCase{"Windows2000RecordOnWindows7", 5, 0, 6, 1, kW, 0, "Windows 2000 (Professional)"},
        NtCase{"LonghornServer", 6, 0, 5, 0, kS, 0, "Windows Longhorn Server (Standard Edition)"},
        NtCase{"LonghornServerWeb", 6, 0, 0, 0, kS, 0x80 | 0x40,
               "Windows Longhorn Server (Web Edition)"},
        NtCase{"LonghornServerDatacenter", 6, 0, 0, 0, kS, 0x20 | 0x2,
               "Windows Longhorn Server (Datacenter Edition)"},
        NtCase{"NoNameForWorkstation", 6, 0, 5, 0, kW, 0, ""},
        NtCase{"NoNameForServer5", 5, 1, 5, 0, kS, 0, ""}),
    [](const ::testing::TestParamInfo<NtCase>& info) { return std::string(info.param.label); });

}  // namespace

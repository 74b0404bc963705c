// The operating-system section as whole machines give it.
#include <map>
#include <string>

#include "machines/machine_fixture.h"
#include "platform/fake/fake_os_version.h"
#include "platform/fake/fake_registry.h"
#include "sections/os_version/win_info.h"

using sections::os_version::WinInfo;

namespace {

using platform::RegistryRoot;

constexpr char kCurrentVersion[] = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
constexpr char kProductOptions[] = "System\\CurrentControlSet\\Control\\ProductOptions";
constexpr char kHeader[] = "*** Operating System *** \r\n\r\n";

constexpr uint32_t kIntel = 0;
constexpr uint32_t kAmd64 = 9;
constexpr uint8_t kWorkstation = 1;
constexpr uint8_t kServer = 3;

struct Machine {
  const char* label;
  platform::OsVersionInfo version;  // what GetVersionExA reports
  uint32_t trueMajor, trueMinor;    // what the version test sees
  uint32_t nativeArchitecture;
  std::map<std::string, std::string> currentVersion;  // string values
  std::string productType;
  bool nt4SecurityRollup;
  std::string expected;  // after the header
};

void Describe(const Machine& machine) {
  fake::FakeOsVersion& os = fake::OsVersion();
  os.version = machine.version;
  os.trueMajor = machine.trueMajor;
  os.trueMinor = machine.trueMinor;
  os.systemArchitecture = kIntel;
  os.nativeArchitecture = machine.nativeArchitecture;
  fake::FakeRegistry& registry = fake::Registry();
  for (const auto& [name, text] : machine.currentVersion)
    registry.SetString(RegistryRoot::kLocalMachine, kCurrentVersion, name, text);
  if (!machine.productType.empty())
    registry.SetString(RegistryRoot::kLocalMachine, kProductOptions, "ProductType",
                       machine.productType);
  if (machine.nt4SecurityRollup)
    registry.CreateKey(RegistryRoot::kLocalMachine,
                       std::string(kCurrentVersion) + "\\Hotfix\\Q246009");
}

const std::map<std::string, std::string> kWindows10Pro = {
    {"ProductName", "Windows 10 Pro"}, {"CurrentBuild", "19045"}, {"ReleaseId", "2009"},
    {"EditionID", "Professional"},     {"CurrentType", "Multiprocessor Free"}};

const std::map<std::string, std::string> kWindows7Pro = {
    {"ProductName", "Windows 7 Professional"}, {"CurrentBuild", "7601"},
    {"EditionID", "Professional"}, {"CurrentType", "Multiprocessor Free"}};

const Machine kMachines[] = {
    {"Windows10Pro64",
     {10, 0, 19045, 2, "", 0, 0, 0x0100, kWorkstation}, 10, 0, kAmd64, kWindows10Pro, "WinNT",
     false,
     "OS build: Windows 10;   Product name: Windows 10 Pro\r\n"
     "Version:  10.0;  Build: 19045 (19045; 2009)\r\n"
     "OS edition: Professional\r\n"
     "CPU support: Multiprocessor Free\r\n"
     "CPU: x86 - 64\r\n"
     "WARNING. Not a 32-bit operating system.\r\n"},
    {"Windows7WithoutServicePack",
     {6, 1, 7600, 2, "", 0, 0, 0, kWorkstation}, 6, 1, kIntel,
     {{"ProductName", "Windows 7 Professional"}, {"CurrentBuild", "7600"},
      {"EditionID", "Professional"}, {"CurrentType", "Multiprocessor Free"}},
     "WinNT", false,
     "OS build: Windows 7;   Product name: Windows 7 Professional\r\n"
     "Version:  6.1;  Build: 7600 (7600; 0)\r\n"
     "WARNING. Please check if Service Pack is available and properly installed.\r\n"
     "OS edition: Professional\r\n"
     "CPU support: Multiprocessor Free\r\n"
     "CPU: x86 - 32\r\n"},
    {"Windows7ServicePack1",
     {6, 1, 7601, 2, "Service Pack 1", 1, 0, 0, kWorkstation}, 6, 1, kIntel, kWindows7Pro,
     "WinNT", false,
     "OS build: Windows 7;   Product name: Windows 7 Professional\r\n"
     "Version:  6.1;  Build: 7601 (7601; 0);  Service Pack: 1\r\n"
     "OS edition: Professional\r\n"
     "CPU support: Multiprocessor Free\r\n"
     "CPU: x86 - 32\r\n"},
    {"Windows8WithoutServicePack",
     {6, 2, 9200, 2, "", 0, 0, 0, kWorkstation}, 6, 2, kAmd64,
     {{"ProductName", "Windows 8 Pro"}, {"CurrentBuild", "9200"}, {"EditionID", "Professional"},
      {"CurrentType", "Multiprocessor Free"}},
     "WinNT", false,
     "OS build: Windows 8;   Product name: Windows 8 Pro\r\n"
     "Version:  6.2;  Build: 9200 (9200; 0)\r\n"
     "OS edition: Professional\r\n"
     "CPU support: Multiprocessor Free\r\n"
     "CPU: x86 - 64\r\n"
     "WARNING. Not a 32-bit operating system.\r\n"},
    // The version query reports 6.2 to a program it does not know; the version
    // test still sees 8.1.
    {"Windows81BehindCompatibilityValue",
     {6, 2, 9200, 2, "", 0, 0, 0, kWorkstation}, 6, 3, kAmd64,
     {{"ProductName", "Windows 8.1 Pro"}, {"CurrentBuild", "9600"}},
     "WinNT", false,
     "OS build: Windows 8.1;   Product name: Windows 8.1 Pro\r\n"
     "Version:  6.2;  Build: 9200 (9600; 0)\r\n"
     "CPU support: \r\n"
     "CPU: x86 - 64\r\n"
     "WARNING. Not a 32-bit operating system.\r\n"},
    {"XpServicePack1a",
     {5, 1, 2600, 2, "Service Pack 1", 1, 0, 0, kWorkstation}, 5, 1, kIntel,
     {{"ProductName", "Microsoft Windows XP"}, {"CurrentBuild", "2600"},
      {"SubVersionNumber", "A"}, {"CurrentType", "Uniprocessor Free"}},
     "WinNT", false,
     "OS build: Windows XP (Professional) ;   Product name: Microsoft Windows XP\r\n"
     "Version:  5.1;  Build: 2600 (2600; 0);  Service Pack: 1a\r\n"
     "WARNING. Please check if Service Pack is available and properly installed.\r\n"
     "CPU support: Uniprocessor Free\r\n"
     "CPU: x86 - 32\r\n"},
    {"XpHomeServicePack2",
     {5, 1, 2600, 2, "Service Pack 2", 2, 0, 0x0200, kWorkstation}, 5, 1, kIntel,
     {{"CurrentBuild", "2600"}, {"CurrentType", "Uniprocessor Free"}}, "WinNT", false,
     "OS build: Windows XP (Personal) \r\n"
     "Version:  5.1;  Build: 2600 (2600; 0);  Service Pack: 2\r\n"
     "CPU support: Uniprocessor Free\r\n"
     "CPU: x86 - 32\r\n"},
    {"Server2003Enterprise",
     {5, 2, 3790, 2, "Service Pack 2", 2, 0, 0x0002, kServer}, 5, 2, kIntel,
     {{"CurrentBuild", "3790"}, {"CurrentType", "Multiprocessor Free"}}, "ServerNT", false,
     "OS build: Windows Server 2003 (Enterprise Edition)\r\n"
     "Version:  5.2;  Build: 3790 (3790; 0);  Service Pack: 2\r\n"
     "CPU support: Multiprocessor Free\r\n"
     "CPU: x86 - 32\r\n"},
    {"Nt4ServerServicePack6WithHotfix",
     {4, 0, 1381, 2, "Service Pack 6", 6, 0, 0, kServer}, 4, 0, kIntel,
     {{"CurrentBuild", "1381"}, {"CurrentType", "Uniprocessor Free"}}, "ServerNT", true,
     "OS build: Windows NT (Server)\r\n"
     "Version:  4.0;  Build: 1381 (1381; 0);  Service Pack: 6a\r\n"
     "WARNING. Please check if Service Pack is available and properly installed.\r\n"
     "CPU support: Uniprocessor Free\r\n"
     "CPU: x86 - 32\r\n"},
    {"Nt4ServerServicePack6WithoutHotfix",
     {4, 0, 1381, 2, "Service Pack 6", 6, 0, 0, kServer}, 4, 0, kIntel,
     {{"CurrentBuild", "1381"}, {"CurrentType", "Uniprocessor Free"}}, "ServerNT", false,
     "OS build: Windows NT (Server)\r\n"
     "Version:  4.0;  Build: 1381 (1381; 0);  Service Pack: 6\r\n"
     "CPU support: Uniprocessor Free\r\n"
     "CPU: x86 - 32\r\n"},
    // Windows 98 SE with the version in the high word of the build number.
    {"Windows98SecondEdition",
     {4, 10, 0x040A08AE, 1, " A ", 0, 0, 0, 0}, 4, 10, kIntel,
     {{"ProductName", "Microsoft Windows 98"}}, "", false,
     "OS build: Windows 98 Second Edition\r\n"
     "CPU: x86 - 32\r\n"},
    {"Arm64Processor",
     {10, 0, 19045, 2, "", 0, 0, 0, kWorkstation}, 10, 0, 12, kWindows10Pro, "WinNT", false,
     "OS build: Windows 10;   Product name: Windows 10 Pro\r\n"
     "Version:  10.0;  Build: 19045 (19045; 2009)\r\n"
     "OS edition: Professional\r\n"
     "CPU support: Multiprocessor Free\r\n"
     "CPU: Unknown\r\n"
     "WARNING. Not a 32-bit operating system.\r\n"},
    {"UnknownProcessor",
     {10, 0, 19045, 2, "", 0, 0, 0, kWorkstation}, 10, 0, 0xFFFF, kWindows10Pro, "WinNT", false,
     "OS build: Windows 10;   Product name: Windows 10 Pro\r\n"
     "Version:  10.0;  Build: 19045 (19045; 2009)\r\n"
     "OS edition: Professional\r\n"
     "CPU support: Multiprocessor Free\r\n"
     "CPU: Unknown\r\n"
     "WARNING. Not a 32-bit operating system.\r\n"},
    {"MinorTen",
     {4, 10, 0, 2, "", 0, 0, 0, kWorkstation}, 4, 10, kIntel, {}, "", false,
     "OS build: Windows NT (Workstation)\r\n"
     "Version:  4.1\r\n"
     "CPU support: \r\n"
     "CPU: x86 - 32\r\n"},
    {"MinorNinety",
     {4, 90, 0, 2, "", 0, 0, 0, kWorkstation}, 4, 90, kIntel, {}, "", false,
     "OS build: Windows NT (Workstation)\r\n"
     "Version:  4.9\r\n"
     "CPU support: \r\n"
     "CPU: x86 - 32\r\n"},
    {"MinorFiftyOne",
     {6, 51, 0, 2, "", 0, 0, 0, kWorkstation}, 6, 51, kIntel, {}, "", false,
     "OS build: Windows 8.1\r\n"
     "Version:  6.51\r\n"
     "CPU support: \r\n"
     "CPU: x86 - 32\r\n"},
    // A build equal to the service-pack number.
    {"BuildEqualToServicePack",
     {6, 1, 1, 2, "Service Pack 1", 1, 0, 0, kWorkstation}, 6, 1, kIntel,
     {{"EditionID", "Ultimate"}}, "", false,
     "OS build: Windows 7\r\n"
     "Version:  6.1;  Build: 1 (0; 0);  Service Pack: 1\r\n"
     "OS edition: Ultimate\r\n"
     "; WARNING. Please check if Windows service pack is installed.\r\n"
     "CPU support: \r\n"
     "CPU: x86 - 32\r\n"},
    // What Wine gives a 32-bit program on a 64-bit prefix.
    {"WineWindows7",
     {6, 1, 7601, 2, "Service Pack 1", 1, 0, 0, kWorkstation}, 6, 1, kAmd64,
     {{"ProductName", "Microsoft Windows 7"}, {"CurrentBuild", "7601"},
      {"CurrentType", "Uniprocessor Free"}},
     "WinNT", false,
     "OS build: Windows 7;   Product name: Microsoft Windows 7\r\n"
     "Version:  6.1;  Build: 7601 (7601; 0);  Service Pack: 1\r\n"
     "CPU support: Uniprocessor Free\r\n"
     "CPU: x86 - 64\r\n"
     "WARNING. Not a 32-bit operating system.\r\n"},
};

class OsSectionTest : public MachineTest, public ::testing::WithParamInterface<Machine> {};

TEST_P(OsSectionTest, WritesTheSection) {
  Describe(GetParam());
  EXPECT_EQ(WinInfo().GetOperatingSystemInfo(), kHeader + GetParam().expected);
  EXPECT_EQ(fake::Registry().openKeys, 0);
}

INSTANTIATE_TEST_SUITE_P(Machines, OsSectionTest, ::testing::ValuesIn(kMachines),
                         [](const ::testing::TestParamInfo<Machine>& info) {
                           return std::string(info.param.label);
                         });

class OsSectionFailureTest : public MachineTest {};

TEST_F(OsSectionFailureTest, WithoutKernel32NothingIsKnown) {
  fake::OsVersion().version = {6, 1, 7601, 2, "", 0, 0, 0, kWorkstation};
  fake::OsVersion().kernel32Loaded = false;
  EXPECT_EQ(WinInfo().GetOperatingSystemInfo(), "Cannot get OS information.");
}

TEST_F(OsSectionFailureTest, BothVersionQueriesFailing) {
  fake::OsVersion().version = {6, 1, 7601, 2, "", 0, 0, 0, kWorkstation};
  fake::OsVersion().extendedQueryFails = true;
  fake::OsVersion().basicQueryFails = true;
  EXPECT_EQ(WinInfo().GetOperatingSystemInfo(), "Cannot get OS information.");
}

}  // namespace

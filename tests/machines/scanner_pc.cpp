#include "machines/scanner_pc.h"

#include "platform/fake/fake_accounts.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_drives.h"
#include "platform/fake/fake_file_store.h"
#include "platform/fake/fake_memory_status.h"
#include "platform/fake/fake_os_version.h"
#include "platform/fake/fake_registry.h"
#include "platform/fake/fake_libraries.h"
#include "platform/fake/fake_time_zone.h"
#include "platform/fake/fake_version_resources.h"
#include "platform/fake/fake_windows_update.h"

namespace triage_test {

namespace {

// The 4D check library: pixel shader and SSE2 requirements failed.
int32_t FailedPixelShaderAndSse2() { return 17; }

using platform::RegistryRoot;

constexpr uint64_t kMegabyte = 1024 * 1024;
constexpr char kCurrentVersion[] = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
constexpr char kUninstall[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
constexpr char kProductLog[] = "C:\\ProgramData\\KORAVEL\\Lumora II\\log.txt";

struct UninstallEntry {
  const char* subkey;
  const char* name;
  const char* publisher;
  const char* displayVersion;  // nullptr: a numeric Version instead
  uint32_t packedVersion;
  const char* installDate;
};

// What the PC had before the product: a partner's probe tools, a display
// calibration that writes only a numeric Version, two runtimes and a browser
// that neither section lists.
constexpr UninstallEntry kOtherPrograms[] = {
    {"{1D5B7E40-HPWTOOLS}", "Halvorsen Probe Tools", "Halvorsen Probe Works", "3.1.0.12", 0,
     "20191105"},
    {"Mozilla Firefox 75.0 (x86 en-US)", "Mozilla Firefox 75.0 (x86 en-US)", "Mozilla", "75.0", 0,
     "20200407"},
    {"{F0C3E5D3-1A2B-VCRT2019}", "Microsoft Visual C++ 2015-2019 Redistributable (x86) - 14.24.28127",
     "Microsoft Corporation", "14.24.28127.4", 0, "20191210"},
    {"CalvettiDisplayCal", "Calvetti DisplayCal", "Calvetti Medical Displays", nullptr, 0x02010007,
     "20200112"},
    {"{196BB40D-1578-VCRT2010}", "Microsoft Visual C++ 2010  x86 Redistributable - 10.0.40219",
     "Microsoft Corporation", "10.0.40219", 0, "20190921"},
};

void DescribeWindows() {
  fake::FakeOsVersion& os = fake::OsVersion();
  os.version.major = 10;
  os.version.minor = 0;
  os.version.build = 19045;
  os.version.platformId = 2;
  os.version.productType = 1;
  os.trueMajor = 10;
  os.trueMinor = 0;
  os.systemArchitecture = 0;
  os.nativeArchitecture = 9;
  fake::FakeRegistry& registry = fake::Registry();
  const auto hklm = RegistryRoot::kLocalMachine;
  registry.SetString(hklm, kCurrentVersion, "ProductName", "Windows 10 Pro");
  registry.SetString(hklm, kCurrentVersion, "CurrentBuild", "19045");
  registry.SetString(hklm, kCurrentVersion, "ReleaseId", "2009");
  registry.SetString(hklm, kCurrentVersion, "EditionID", "Professional");
  registry.SetString(hklm, kCurrentVersion, "CurrentType", "Multiprocessor Free");
  fake::WindowsUpdateAgent().lastSearch = {true, platform::CalendarDate{2020, 4, 20}};
  // The system's installer library: a file version of its own build, the
  // product version of the release.
  const std::string msi = "C:\\Windows\\system32\\msi.dll";
  fake::Libraries().Add(msi);
  fake::VersionResources().Add(msi, {{"\\", fake::FixedFileInfoBlock(5, 0, 19041, 3570,
                                                                   {10, 0, 19041, 1})}});
}

void DescribeMachine() {
  fake::Memory().status = {8192 * kMegabyte, 3100 * kMegabyte, 12288 * kMegabyte,
                           6000 * kMegabyte};
  // The system drive is nearly full, the data drive is not.
  fake::Drives().Add("c:\\", platform::kDriveFixed,
                     platform::DiskSpace{1500 * kMegabyte, 243000 * kMegabyte, 1500 * kMegabyte});
  fake::Drives().Add("d:\\", platform::kDriveFixed,
                     platform::DiskSpace{600000 * kMegabyte, 953000 * kMegabyte,
                                         600000 * kMegabyte});
  fake::Accounts().AddLocalUser("tech", 2);
  fake::Accounts().elevationType = 3;
  fake::Registry().SetDword(RegistryRoot::kLocalMachine,
                            "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Policies\\System",
                            "ConsentPromptBehaviorAdmin", 5);
  // Pixel shader and SSE2 requirements failed.
  fake::Libraries().SetEntry(fake::Libraries().programFolder + "RURCheckSystem.dll",
                             "RUR_CheckSystem", &FailedPixelShaderAndSse2);
  DescribeScannerPcInventory();
  fake::FakeRegistry& registry = fake::Registry();
  const auto hklm = RegistryRoot::kLocalMachine;
  for (const UninstallEntry& entry : kOtherPrograms) {
    const std::string key = std::string(kUninstall) + entry.subkey;
    registry.CreateKey(hklm, key);
    registry.SetString(hklm, key, "DisplayName", entry.name);
    registry.SetString(hklm, key, "Publisher", entry.publisher);
    if (entry.displayVersion) {
      registry.SetString(hklm, key, "DisplayVersion", entry.displayVersion);
    } else {
      registry.SetDword(hklm, key, "Version", entry.packedVersion);
    }
    registry.SetString(hklm, key, "InstallDate", entry.installDate);
  }
}

void DescribeProduct() {
  InstallProgram("{6E1F0D2A-LUMORA}", "Lumora II", "2.4.1.0");
  fake::Registry().SetString(RegistryRoot::kLocalMachine, "SOFTWARE\\KORAVEL\\Lumora II",
                             "LogFile", kProductLog);
  // The product's own log quotes texts of the report; they are the product's
  // lines, not the report's.
  fake::FileStore().AddFile(kProductLog,
                    "2020-04-22 14:03:10 Render start\r\n"
                    "WARNING. Not a 32-bit operating system.\r\n"
                    "*** Memory ***\r\n"
                    "RAM Total: 512 MB\r\n"
                    "^ Status code (dec): 10. CM_PROB_FAILED_START\r\n"
                    "File NOT FOUND.\r\n"
                    "2020-04-22 14:03:11 Render failed\r\n");
}

}  // namespace

void InstallProgram(const std::string& subkey, const std::string& name,
                    const std::string& version) {
  const std::string key = std::string(kUninstall) + subkey;
  fake::FakeRegistry& registry = fake::Registry();
  const auto hklm = RegistryRoot::kLocalMachine;
  registry.CreateKey(hklm, key);
  registry.SetString(hklm, key, "DisplayName", name);
  registry.SetString(hklm, key, "Publisher", "KORAVEL");
  registry.SetString(hklm, key, "DisplayVersion", version);
  registry.SetString(hklm, key, "InstallDate", "20200301");
}

void DescribeScannerPcWithoutProduct() {
  fake::Clock().now = {2020, 4, 24, 8, 46, 30};
  fake::TimeZone().biasMinutes = 60;
  DescribeWindows();
  DescribeMachine();
  DescribeScannerPcDevices();
  DescribeScannerPcDumpsAndProcesses();
  DescribeScannerPcEventLogs();
  // The event logs still name the module of a crash of long ago; its file
  // went with the product.
  fake::FileStore().Remove("C:\\Windows\\system32\\LumRender.dll");
}

void DescribeScannerPc() {
  fake::Clock().now = {2020, 4, 24, 8, 46, 30};
  fake::TimeZone().biasMinutes = 60;  // as the file system's local time
  DescribeWindows();
  DescribeMachine();
  DescribeProduct();
  DescribeScannerPcDevices();
  DescribeScannerPcInstallation();
  DescribeScannerPcEventLogs();
}

}  // namespace triage_test

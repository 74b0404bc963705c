#include "triage/scanner_pc_report.h"

#include "platform/fake/fake_accounts.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_drives.h"
#include "platform/fake/fake_files.h"
#include "platform/fake/fake_memory_status.h"
#include "platform/fake/fake_os_version.h"
#include "platform/fake/fake_registry.h"
#include "platform/fake/fake_libraries.h"
#include "platform/fake/fake_time_zone.h"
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
}

void DescribeProduct() {
  InstallProgram("{6E1F0D2A-LUMORA}", "Lumora II", "2.4.1.0");
  fake::Registry().SetString(RegistryRoot::kLocalMachine, "SOFTWARE\\KORAVEL\\Lumora II",
                             "LogFile", kProductLog);
  // The product's own log quotes texts of the report; they are the product's
  // lines, not the report's.
  fake::Files().Add(kProductLog,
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

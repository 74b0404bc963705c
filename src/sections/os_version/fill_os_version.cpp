#include "sections/os_version/fill_os_version.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "common/registry_readers.h"
#include "platform/os_version.h"
#include "platform/registry.h"
#include "sections/os_version/leading_number.h"
#include "sections/os_version/os_registry_keys.h"
#include "sections/os_version/os_registry_values.h"
#include "sections/os_version/processor_architecture.h"
#include "sections/os_version/suite_flags.h"

using common::ReadRegistryDword;

namespace sections::os_version {
namespace {

// dwPlatformId values.
constexpr uint32_t kWin32s = 0;
constexpr uint32_t kWin32Windows = 1;
constexpr uint32_t kWin32Nt = 2;
constexpr uint32_t kWin32Ce = 3;

// wProductType values.
constexpr uint8_t kNtWorkstation = 1;
constexpr uint8_t kNtDomainController = 2;
constexpr uint8_t kNtServer = 3;

// GetSystemMetrics indexes.
constexpr int kSmTabletPc = 86;
constexpr int kSmMediaCenter = 87;
constexpr int kSmStarter = 88;
constexpr int kSmServerR2 = 89;

bool SameText(const std::string& a, const char* b) {
  const std::string other(b);
  return a.size() == other.size() &&
         std::equal(a.begin(), a.end(), other.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

void CopyReportedToEffective(OsVersionRecord& record) {
  record.major = record.reportedMajor;
  record.minor = record.reportedMinor;
  record.build = record.reportedBuild;
  record.platform = record.reportedPlatform;
  record.servicePack = record.reportedServicePack;
  record.servicePackMajor = record.reportedServicePackMajor;
  record.servicePackMinor = record.reportedServicePackMinor;
}

void CopyBasicVersion(const platform::OsVersionInfo& info, OsVersionRecord& record) {
  record.reportedMajor = info.major;
  record.reportedMinor = info.minor;
  record.reportedBuild = info.build & 0xFFFF;
  record.reportedServicePack = info.servicePack.substr(0, 128);
}

// Media Center and Tablet PC editions: the metric, or the activation key.
void AddEditionFlag(platform::OsVersion& system, int metric, const char* keyPath, uint32_t flag,
                    OsVersionRecord& record) {
  if (system.GetSystemMetrics(metric) != 0 || ReadRegistryDword(keyPath, "Installed") != 0)
    record.suiteFlags |= flag;
}

void FillExtended(platform::OsVersion& system, const platform::OsVersionInfo& info,
                  OsVersionRecord& record) {
  CopyBasicVersion(info, record);
  record.reportedServicePackMajor = info.servicePackMajor;
  record.reportedServicePackMinor = info.servicePackMinor;
  for (const SuiteMaskBit& bit : kSuiteMaskBits)
    if (info.suiteMask & bit.mask) record.suiteFlags |= bit.flag;

  if (info.productType == kNtWorkstation) record.productType = kWorkstation;
  if (info.productType == kNtDomainController) record.productType = kDomainController;
  if (info.productType == kNtServer) record.productType = kServer;

  const std::string productType = ReadLongRegistryText(kProductOptionsKey, "ProductType");
  if (SameText(productType, "LANMANNT")) record.suiteFlags |= kPrimaryDomainController;
  if (SameText(productType, "LANSECNT")) record.suiteFlags |= kBackupDomainController;

  AddEditionFlag(system, kSmMediaCenter, kMediaCenterKey, kMediaCenter, record);
  AddEditionFlag(system, kSmTabletPc, kTabletPcKey, kTabletPc, record);
  if (system.GetSystemMetrics(kSmStarter) != 0) record.suiteFlags |= kStarter;
  if (system.GetSystemMetrics(kSmServerR2) != 0) record.suiteFlags |= kServerR2;

  if (info.platformId == kWin32Windows) record.reportedPlatform = kPlatformWin9x;
  if (info.platformId == kWin32Nt) record.reportedPlatform = kPlatformNt;
  if (info.platformId == kWin32Ce) record.reportedPlatform = kPlatformCe;

  record.currentBuildNumber = LeadingNumber(ReadCurrentVersionText("CurrentBuild"));
  record.releaseNumber = LeadingNumber(ReadCurrentVersionText("ReleaseId"));
  CopyReportedToEffective(record);
}

void FillBasicNt(OsVersionRecord& record) {
  record.reportedPlatform = kPlatformNt;
  record.reportedServicePackMajor =
      static_cast<uint16_t>(NumberAtFirstDigit(record.reportedServicePack));

  const std::string productType = ReadLongRegistryText(kProductOptionsKey, "ProductType");
  if (SameText(productType, "LANMANNT")) {
    record.productType = kDomainController;
    record.suiteFlags |= kPrimaryDomainController;
  } else if (SameText(productType, "SERVERNT")) {
    record.productType = kServer;
  } else if (SameText(productType, "LANSECNT")) {
    record.productType = kDomainController;
    record.suiteFlags |= kBackupDomainController;
  } else if (SameText(productType, "WinNT")) {
    record.productType = kWorkstation;
  }

  for (const std::string& entry : ReadProductSuite())
    for (const NamedFlag& suite : kProductSuiteEntries)
      if (entry == suite.name) record.suiteFlags |= suite.flag;

  if (ReadRegistryDword(kTerminalServerKey, "TSAppCompat") == 1)
    record.suiteFlags |= kSingleUserTerminal;
}

void FillBasic(const platform::OsVersionInfo& info, OsVersionRecord& record) {
  CopyBasicVersion(info, record);
  switch (info.platformId) {
    case kWin32Windows:
      record.reportedPlatform = kPlatformWin9x;
      record.productType = kWorkstation;
      break;
    case kWin32Nt:
      FillBasicNt(record);
      break;
    case kWin32Ce:
      record.reportedPlatform = kPlatformCe;
      record.productType = kWorkstation;
      break;
    case kWin32s:
      // 16-bit Windows running the Win32s layer.
      record.reportedPlatform = kPlatformWin9x;
      CopyReportedToEffective(record);
      record.major = 3;
      record.minor = 10;
      record.build = 0;
      record.platform = kPlatformWin16;
      record.servicePack.clear();
      return;
    default:
      break;
  }
  CopyReportedToEffective(record);
}

// Without GetVersionExA only NT 3.x is left.
void FillFromGetVersion(platform::OsVersion& system, OsVersionRecord& record) {
  const uint32_t version = system.GetVersion();
  record.reportedMajor = version & 0xFF;
  record.reportedMinor = (version >> 8) & 0xFF;
  record.reportedPlatform = kPlatformNt;
  record.reportedServicePackMajor = static_cast<uint16_t>(ReadCsdVersionNumber());
  CopyReportedToEffective(record);
}

void SetServicePackMinor(OsVersionRecord& record, uint16_t minor) {
  record.reportedServicePackMinor = minor;
  record.servicePackMinor = minor;
}

void CorrectServicePackAndKernelType(OsVersionRecord& record) {
  // NT 4 SP6a shipped as SP6 with this hotfix.
  if (record.major == 4 && record.servicePackMajor == 6 &&
      platform::GetRegistry().OpenKey(platform::RegistryRoot::kLocalMachine,
                                      kNt4SecurityRollupKey))
    SetServicePackMinor(record, 1);
  // XP SP1a is SP1 with a sub-version letter.
  if (record.major == 5 && record.minor != 0 && record.servicePackMajor == 1 &&
      SameText(ReadCurrentVersionText("SubVersionNumber"), "a"))
    SetServicePackMinor(record, 1);

  const std::string kernelType = ReadLongRegistryText(kCurrentVersionKey, "CurrentType");
  for (const NamedFlag& type : kKernelTypes)
    if (SameText(kernelType, type.name)) record.suiteFlags |= type.flag;
}

void FillProcessors(platform::OsVersion& system, OsVersionRecord& record) {
  const uint32_t seen = system.SystemProcessorArchitecture();
  // Without GetNativeSystemInfo the system has no other processor to show.
  const uint32_t native = system.NativeProcessorArchitecture().value_or(seen);
  record.reportedProcessor = ProcessorCode(seen);
  record.nativeProcessor = ProcessorCode(native);
}

}  // namespace

bool FillOsVersionRecord(OsVersionRecord& record) {
  record = OsVersionRecord();
  platform::OsVersion& system = platform::GetOsVersion();
  if (!system.HasKernel32()) return false;

  if (system.Kernel32Exports("GetVersionExA")) {
    if (const auto extended = system.GetVersionExtended()) {
      FillExtended(system, *extended, record);
      CorrectServicePackAndKernelType(record);
    } else if (const auto basic = system.GetVersionBasic()) {
      FillBasic(*basic, record);
      if (basic->platformId == kWin32Nt) CorrectServicePackAndKernelType(record);
    } else {
      return false;
    }
  } else {
    FillFromGetVersion(system, record);
  }

  FillProcessors(system, record);
  return true;
}

}  // namespace sections::os_version

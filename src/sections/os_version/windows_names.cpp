#include "sections/os_version/windows_names.h"

#include <array>
#include <cstdint>

#include "platform/os_version.h"
#include "sections/os_version/suite_flags.h"

namespace sections::os_version {
namespace {

constexpr uint32_t kAny = 0xFFFFFFFF;

struct Windows9xRow {
  uint32_t major;
  uint32_t minorLow, minorHigh;
  uint32_t buildLow, buildHigh;
  const char* name;
};

// The first matching row names the system.
constexpr std::array<Windows9xRow, 8> kWindows9xNames = {{
    {4, 0, 0, 950, 950, "Windows 95"},
    {4, 0, kAny, 951, 1080, "Windows 95 SP1"},
    {4, 0, 9, 1081, 1213, "Windows 95 B (OSR2)"},
    {4, 0, 9, 1214, kAny, "Windows 95 C (OSR2.5)"},
    {4, 10, 10, 1998, 1998, "Windows 98"},
    {4, 10, 10, 1999, 2182, "Windows 98 SP1"},
    {4, 10, 10, 2183, kAny, "Windows 98 Second Edition"},
    {4, 90, 90, 0, kAny, "Windows Millenium Edition"},
}};

bool AtLeast(uint32_t major, uint32_t minor) {
  return platform::GetOsVersion().VersionAtLeast(major, minor);
}

bool Has(const OsVersionRecord& record, uint32_t flag) { return (record.suiteFlags & flag) != 0; }

std::string NtFourName(const OsVersionRecord& record) {
  std::string name = "Windows NT ";
  if (record.productType == kWorkstation) {
    name += "(Workstation)";
  } else if (record.productType == kServer) {
    name += "(Server)";
  } else if (record.productType == kDomainController) {
    if (Has(record, kPrimaryDomainController))
      name += "(Primary Domain Controller)";
    else if (Has(record, kBackupDomainController))
      name += "(Backup Domain Controller)";
  }
  if (Has(record, kDatacenter))
    name += "(Datacenter)";
  else if (Has(record, kEnterprise))
    name += "(Enterprise)";
  return name;
}

std::string Windows2000Name(const OsVersionRecord& record) {
  std::string name = "Windows 2000 ";
  if (record.productType == kWorkstation) name += "(Professional)";
  if (record.productType == kServer) name += "(Server)";
  if (record.productType == kDomainController) name += "(Domain Controller)";
  if (Has(record, kDatacenter))
    name += "(Datacenter)";
  else if (Has(record, kEnterprise))
    name += "(Advanced Server)";
  return name;
}

std::string XpFamilyName(const OsVersionRecord& record) {
  const bool r2 = Has(record, kServerR2);
  std::string name;
  if (Has(record, kStarter))
    name = "Windows XP (Starter Edition)";
  else if (Has(record, kPersonal))
    name = "Windows XP (Personal)";
  else if (record.productType == kWorkstation)
    name = "Windows XP (Professional)";
  else if (record.productType == kServer && !r2)
    name = "Windows Server 2003";
  else if (record.productType == kDomainController && !r2)
    name = "Windows Server 2003 (Domain Controller)";
  else if (record.productType == kServer)
    name = "Windows Server 2003 R2";
  else if (record.productType == kDomainController)
    name = "Windows Server 2003 R2 (Domain Controller)";
  else
    name = "Windows Unknown";
  name += " ";
  if (Has(record, kDatacenter))
    name += "(Datacenter Edition)";
  else if (Has(record, kEnterprise))
    name += "(Enterprise Edition)";
  else if (Has(record, kWebEdition))
    name += "(Web Edition)";
  else if (record.productType == kServer)
    name += "(Standard Edition)";
  return name;
}

std::string VistaFamilyName(const OsVersionRecord& record) {
  if (Has(record, kStarter)) return "Windows Vista (Starter Edition)";
  if (Has(record, kPersonal)) return "Windows Vista (Personal)";
  return "Windows Vista (Professional)";
}

std::string LonghornServerName(const OsVersionRecord& record) {
  std::string name = "Windows Longhorn Server ";
  if (Has(record, kDatacenter))
    name += "(Datacenter Edition)";
  else if (Has(record, kEnterprise))
    name += "(Enterprise Edition)";
  else if (Has(record, kWebEdition))
    name += "(Web Edition)";
  else
    name += "(Standard Edition)";
  return name;
}

}  // namespace

std::string Windows9xName(const OsVersionRecord& record) {
  for (const Windows9xRow& row : kWindows9xNames)
    if (record.major == row.major && record.minor >= row.minorLow &&
        record.minor <= row.minorHigh && record.build >= row.buildLow &&
        record.build <= row.buildHigh)
      return row.name;
  return "Windows Unknown";
}

bool InXpFamily() { return AtLeast(5, 1) && !AtLeast(6, 0); }

// NT 4 and 2000 are told apart by the record's numbers, later systems by the
// version test, which sees through compatibility values.
std::string WindowsNtName(const OsVersionRecord& record) {
  if (record.major <= 4) return NtFourName(record);
  if (record.major == 5 && record.minor == 0) return Windows2000Name(record);
  if (InXpFamily()) return XpFamilyName(record);
  if (AtLeast(6, 0) && !AtLeast(6, 1)) return VistaFamilyName(record);
  if (AtLeast(6, 1) && !AtLeast(6, 2)) return "Windows 7";
  if (AtLeast(6, 2) && !AtLeast(6, 3)) return "Windows 8";
  if (AtLeast(6, 3) && !AtLeast(10, 0)) return "Windows 8.1";
  if (AtLeast(10, 0)) return "Windows 10";
  if (record.productType == kServer && record.major > 5) return LonghornServerName(record);
  return std::string();
}

}  // namespace sections::os_version

#include "sections/os_version/win_info.h"

#include "common/report_text.h"
#include "sections/os_version/fill_os_version.h"
#include "sections/os_version/os_registry_values.h"
#include "sections/os_version/processor_architecture.h"
#include "sections/os_version/service_pack_text.h"
#include "sections/os_version/suite_flags.h"
#include "sections/os_version/windows_names.h"

namespace sections::os_version {

using common::IntToText;

namespace {

std::string OsName(const OsVersionRecord& record) {
  switch (record.platform) {
    case kPlatformDos:
      return "DOS";
    case kPlatformWin16:
      return "Windows";
    case kPlatformWin9x:
      return Windows9xName(record);
    case kPlatformNt:
      return WindowsNtName(record);
    case kPlatformCe:
      return "Windows CE";
    default:
      return "Unknown OS";
  }
}

// 4.10 prints as 4.1 and 4.90 as 4.9; other minors as they are.
std::string VersionText(const OsVersionRecord& record) {
  const int minor = static_cast<int>(record.minor);
  return " " + IntToText(static_cast<int>(record.major)) + "." +
         IntToText(minor % 10 == 0 ? minor / 10 : minor);
}

// The lines only the NT family has, after the name.
std::string NtDetails(const OsVersionRecord& record) {
  std::string text;
  const std::string productName = ReadCurrentVersionText("ProductName");
  if (productName.size() > 1) text += ";   Product name: " + productName;

  text += "\r\nVersion: " + VersionText(record);
  if (record.build != 0)
    text += ";  Build: " + IntToText(static_cast<int>(record.build)) + " (" +
            IntToText(static_cast<int>(record.currentBuildNumber)) + "; " +
            IntToText(static_cast<int>(record.releaseNumber)) + ")";

  const ServicePack servicePack = DescribeServicePack(record);
  if (!servicePack.text.empty()) text += ";  Service Pack: " + servicePack.text;
  // Windows 8 and later ship no service packs.
  const bool servicePackExpected =
      record.major < 10 && !(record.major >= 6 && record.minor >= 2 && record.build >= 9200);
  if (record.build != 0 && !servicePack.number && servicePackExpected)
    text += "\r\nWARNING. Please check if Service Pack is available and properly installed.";

  const std::string edition = ReadCurrentVersionText("EditionID");
  if (edition.size() > 2) text += "\r\nOS edition: " + edition;
  if (record.build != 0 && servicePack.number && record.build == *servicePack.number)
    text += "\r\n; WARNING. Please check if Windows service pack is installed.";

  text += "\r\nCPU support: ";
  for (const NamedFlag& type : kKernelTypes) {
    if (record.suiteFlags & type.flag) {
      text += type.name;
      break;
    }
  }
  return text;
}

}  // namespace

std::string WinInfo::GetOperatingSystemInfo() {
  OsVersionRecord record;
  if (!FillOsVersionRecord(record)) return "Cannot get OS information.";

  std::string text = "*** Operating System *** \r\n\r\nOS build: " + OsName(record);
  if (record.platform == kPlatformNt) text += NtDetails(record);
  text += "\r\nCPU: ";
  text += ProcessorName(record.nativeProcessor);
  text += "\r\n";
  if (record.nativeProcessor != kProcessorX86)
    text += "WARNING. Not a 32-bit operating system.\r\n";
  return text;
}

}  // namespace sections::os_version

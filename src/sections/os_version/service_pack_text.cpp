#include "sections/os_version/service_pack_text.h"

#include "common/report_text.h"
#include "sections/os_version/suite_flags.h"
#include "sections/os_version/windows_names.h"

using common::IntToText;

namespace sections::os_version {

ServicePack DescribeServicePack(const OsVersionRecord& record) {
  const uint32_t major = record.servicePackMajor;
  const uint32_t minor = record.servicePackMinor;
  ServicePack servicePack;
  if (major != 0 && minor != 0) {
    if (record.platform == kPlatformNt && record.major <= 4 && major == 6 && minor == 1) {
      servicePack.text = "6a";
    } else if (InXpFamily() &&
               ((record.suiteFlags & kPersonal) != 0 || record.productType == kWorkstation) &&
               major == 1 && minor == 1) {
      servicePack.text = "1a";
    } else {
      servicePack.text = IntToText(static_cast<int>(major)) + "." + IntToText(static_cast<int>(minor));
    }
  } else if (major != 0) {
    servicePack.text = IntToText(static_cast<int>(major));
    servicePack.number = major;
  } else if (minor != 0) {
    servicePack.text = "0." + IntToText(static_cast<int>(minor));
    servicePack.number = minor;
  }
  return servicePack;
}

}  // namespace sections::os_version

#include "sections/secure_boot/secure_boot.h"

#include <cstdint>

#include "common/registry_readers.h"

namespace sections::secure_boot {

using common::ReadRegistryDword;

std::string Section() {
  const uint32_t enabled = ReadRegistryDword("SYSTEM\\CurrentControlSet\\Control\\SecureBoot\\State",
                                             "UEFISecureBootEnabled");
  return enabled == 1 ? "Secure boot enabled.\r\n" : "";
}

}  // namespace sections::secure_boot

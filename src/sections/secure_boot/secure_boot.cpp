#include "sections/secure_boot/secure_boot.h"

#include <cstdint>

#include "common/registry_readers.h"

std::string SecureBootLine() {
  const uint32_t enabled = ReadRegistryDword("SYSTEM\\CurrentControlSet\\Control\\SecureBoot\\State",
                                             "UEFISecureBootEnabled");
  return enabled == 1 ? "Secure boot enabled.\r\n" : "";
}

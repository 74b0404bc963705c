// The secure-boot line: only when the firmware reports secure boot on.
#include "sections/secure_boot/secure_boot.h"

#include <cstdint>

#include "machines/machine_fixture.h"
#include "platform/fake/fake_registry.h"

namespace {

using platform::RegistryRoot;

class SecureBootTest : public MachineTest {};

TEST_F(SecureBootTest, LineOnlyForOne) {
  const char kKey[] = "SYSTEM\\CurrentControlSet\\Control\\SecureBoot\\State";
  for (uint32_t value : {0u, 1u, 2u}) {
    fake::Registry().SetDword(RegistryRoot::kLocalMachine, kKey, "UEFISecureBootEnabled", value);
    EXPECT_EQ(sections::secure_boot::Section(), value == 1 ? "Secure boot enabled.\r\n" : "");
  }
}

}  // namespace

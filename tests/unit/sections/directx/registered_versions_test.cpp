// DirectX: the version its setup registered.
#include "machines/machine_fixture.h"
#include "platform/fake/fake_registry.h"
#include "sections/directx/directx_section.h"

using sections::directx::DXInfo;

namespace {

using platform::RegistryRoot;

class RegisteredVersionsTest : public MachineTest {};

TEST_F(RegisteredVersionsTest, PrintTheRegisteredVersion) {
  fake::Registry().SetString(RegistryRoot::kLocalMachine, "SOFTWARE\\Microsoft\\DirectX",
                             "Version", "4.09.00.0904");
  EXPECT_EQ(DXInfo().GetDirectXSection(),
            "*** DirectX *** \r\nVersion (x.major.minor.build): 4.09.00.0904\r\n");
}

TEST_F(RegisteredVersionsTest, MissingOrUnreadableVersionPrintsEmpty) {
  fake::Registry().SetValue(RegistryRoot::kLocalMachine, "SOFTWARE\\Microsoft\\DirectX", "Version",
                            platform::kRegBinary, {});
  EXPECT_EQ(DXInfo().GetDirectXSection(), "*** DirectX *** \r\nVersion (x.major.minor.build): \r\n");
  fake::ResetMachine();
  EXPECT_EQ(DXInfo().GetDirectXSection(), "*** DirectX *** \r\nVersion (x.major.minor.build): \r\n");
}

}  // namespace

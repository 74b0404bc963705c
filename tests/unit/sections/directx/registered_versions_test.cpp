// Internet Explorer and DirectX: the version their setups registered.
#include "machines/machine_fixture.h"
#include "platform/fake/fake_registry.h"
#include "sections/directx/directx_section.h"
#include "sections/internet_explorer/internet_explorer_section.h"

using sections::directx::DXInfo;

namespace {

using platform::RegistryRoot;

class RegisteredVersionsTest : public MachineTest {};

TEST_F(RegisteredVersionsTest, PrintTheRegisteredVersion) {
  fake::Registry().SetString(RegistryRoot::kLocalMachine, "SOFTWARE\\Microsoft\\Internet Explorer",
                             "Version", "9.11.19041.0");
  fake::Registry().SetString(RegistryRoot::kLocalMachine, "SOFTWARE\\Microsoft\\DirectX",
                             "Version", "4.09.00.0904");
  EXPECT_EQ(sections::internet_explorer::Section(),
            "*** Internet Explorer *** \r\nVersion (major.minor.build.subbuild): 9.11.19041.0\r\n");
  EXPECT_EQ(DXInfo().GetDirectXSection(),
            "*** DirectX *** \r\nVersion (x.major.minor.build): 4.09.00.0904\r\n");
}

TEST_F(RegisteredVersionsTest, MissingOrUnreadableVersionPrintsEmpty) {
  fake::Registry().SetString(RegistryRoot::kLocalMachine, "SOFTWARE\\Microsoft\\Internet Explorer",
                             "Version", std::string(511, '9'));
  fake::Registry().SetValue(RegistryRoot::kLocalMachine, "SOFTWARE\\Microsoft\\DirectX", "Version",
                            platform::kRegBinary, {});
  EXPECT_EQ(sections::internet_explorer::Section(),
            "*** Internet Explorer *** \r\nVersion (major.minor.build.subbuild): \r\n");
  EXPECT_EQ(DXInfo().GetDirectXSection(), "*** DirectX *** \r\nVersion (x.major.minor.build): \r\n");
  fake::ResetMachine();
  EXPECT_EQ(DXInfo().GetDirectXSection(), "*** DirectX *** \r\nVersion (x.major.minor.build): \r\n");
}

}  // namespace

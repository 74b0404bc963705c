#include "sections/dotnet/dotnet_section.h"

#include "machines/machine_fixture.h"
#include "platform/fake/fake_registry.h"
#include "sections/dotnet/dotnet_release_names.h"

using sections::dotnet::DotNetReleaseName;
using sections::dotnet::NetInfo;

namespace {

using platform::RegistryRoot;

constexpr char kHeaders[] =
    "*** Microsoft .NET Framework *** \r\n"
    "\r\n"
    "Pre-Installed versions (HKLM\\SOFTWARE\\Microsoft\\.NETFramework\\policy\\) : \r\n";
constexpr char kSetupHeader[] =
    "Setup versions (HKLM\\SOFTWARE\\Microsoft\\NET Framework Setup\\NDP\\) : \r\n";

class DotNetSectionTest : public MachineTest {
 protected:
  static void Dword(const std::string& key, const std::string& name, uint32_t value) {
    fake::Registry().SetDword(RegistryRoot::kLocalMachine, Setup(key), name, value);
  }
  static void Text(const std::string& key, const std::string& name, const std::string& value) {
    fake::Registry().SetString(RegistryRoot::kLocalMachine, Setup(key), name, value);
  }
  static void Policy(const std::string& key, const std::string& name, const std::string& value) {
    fake::Registry().SetString(RegistryRoot::kLocalMachine,
                               "SOFTWARE\\Microsoft\\.NETFramework\\policy\\" + key, name, value);
  }
  static std::string Setup(const std::string& key) {
    return "SOFTWARE\\Microsoft\\NET Framework Setup\\NDP\\" + key;
  }
  static void FrameworkFour(uint32_t release) {
    Dword("v4\\Full", "Install", 1);
    Text("v4\\Full", "Version", "4.8.04084");
    Dword("v4\\Full", "Release", release);
    // Present on real PCs, never listed.
    Dword("v4\\Client", "Install", 1);
    Text("v4.0", "", "deprecated");
  }
  static std::string Section() { return NetInfo().GetDotNetSection(); }
};

TEST_F(DotNetSectionTest, NoFrameworkGivesTheHeadersOnly) {
  EXPECT_EQ(Section(), std::string(kHeaders) + kSetupHeader);
  EXPECT_EQ(fake::Registry().openKeys, 0);
}

TEST_F(DotNetSectionTest, OnlyFourPointEight) {
  FrameworkFour(528040);
  EXPECT_EQ(Section(), std::string(kHeaders) + kSetupHeader +
                           ".NET 4.0; v4.8.04084\r\n"
                           ".NET 4.x (id=528040)\r\n");
}

TEST_F(DotNetSectionTest, ReleaseNamesAreExactValuesOnly) {
  FrameworkFour(461814);
  EXPECT_NE(Section().find(".NET 4.0; v4.8.04084\r\n.NET 4.7.2\r\n"), std::string::npos);
  FrameworkFour(461815);
  EXPECT_NE(Section().find(".NET 4.0; v4.8.04084\r\n.NET 4.x (id=461815)\r\n"), std::string::npos);
  FrameworkFour(0);
  EXPECT_EQ(Section(), std::string(kHeaders) + kSetupHeader + ".NET 4.0; v4.8.04084\r\n");
}

TEST_F(DotNetSectionTest, ReleaseNameTable) {
  const struct {
    uint32_t release;
    const char* name;
  } cases[] = {
      {378389, ".NET 4.5"},   {378675, ".NET 4.5.1"}, {378758, ".NET 4.5.1"},
      {379893, ".NET 4.5.2"}, {393295, ".NET 4.6"},   {393297, ".NET 4.6"},
      {394254, ".NET 4.6.1"}, {394271, ".NET 4.6.1"}, {394802, ".NET 4.6.2"},
      {394806, ".NET 4.6.2"}, {460798, ".NET 4.7"},   {460805, ".NET 4.7"},
      {461308, ".NET 4.7.1"}, {461310, ".NET 4.7.1"}, {461808, ".NET 4.7.2"},
      {461814, ".NET 4.7.2"}, {378390, ".NET 4.x (id=378390)"}, {1, ".NET 4.x (id=1)"},
  };
  for (const auto& c : cases) EXPECT_EQ(DotNetReleaseName(c.release), c.name) << c.release;
}

TEST_F(DotNetSectionTest, TwoPointZeroSp2ThreePointFiveSp1AndFour) {
  Policy("v2.0", "50727", "50727-50727");
  Policy("v4.0", "30319", "30319-30319");
  Dword("v2.0.50727", "Install", 1);
  Dword("v2.0.50727", "SP", 2);
  Text("v2.0.50727", "Version", "2.0.50727.5420");
  Dword("v3.0", "Install", 1);
  Dword("v3.0", "SP", 2);
  Text("v3.0", "Version", "3.0.30729.5420");
  // The key's own record wins over its setup's.
  Dword("v3.0\\Setup", "InstallSuccess", 1);
  Text("v3.0\\Setup", "Version", "3.0.04506.30");
  Dword("v3.5", "Install", 1);
  Dword("v3.5", "SP", 1);
  Text("v3.5", "Version", "3.5.30729.5420");
  Dword("v4\\Full", "Install", 1);
  Text("v4\\Full", "Version", "4.7.03062");
  Dword("v4\\Full", "Release", 461814);
  EXPECT_EQ(Section(), std::string(kHeaders) +
                           ".NET 2.0: 50727-50727\r\n"
                           ".NET 4.0: 30319-30319\r\n" +
                           kSetupHeader +
                           ".NET 2.0; SP2; v2.0.50727\r\n"
                           ".NET 3.0; SP2; v3.0.30729.5420\r\n"
                           ".NET 3.5; SP1; v3.5.30729.5420\r\n"
                           ".NET 4.0; v4.7.03062\r\n"
                           ".NET 4.7.2\r\n");
}

TEST_F(DotNetSectionTest, EveryPolicyRowAndEveryGroupInOrder) {
  Policy("v1.0", "3705", "3321-3705");
  Policy("v1.1", "4322", "3706-4322");
  Policy("v2.0", "50215", "50215");
  Policy("v2.0", "50727", "50727-50727");
  Policy("v4.0", "30319", "30319-30319");
  Dword("v1.1.4322", "Install", 1);
  Dword("v1.1.4322", "SP", 1);
  Dword("v2.0.50215", "Install", 1);
  Dword("v2.0.50215", "SP", 3);  // never shown for this group
  Dword("v2.0.50727", "Install", 1);
  // Recorded only by the setup subkey.
  Dword("v3.0\\Setup", "InstallSuccess", 1);
  Text("v3.0\\Setup", "Version", "3.0.04506.648");
  Dword("v3.5\\Setup", "InstallSuccess", 1);
  // Version 4 recorded by its setup and its full profile, each printed.
  Dword("v4\\Setup", "InstallSuccess", 1);
  Text("v4\\Setup", "Version", "4.0.30319");
  Dword("v4\\Full", "Install", 1);
  Dword("v4\\Full", "Release", 378389);
  // "v4.0" has no release step.
  Dword("v4.0\\Full", "Install", 1);
  Text("v4.0\\Full", "Version", "4.0.0");
  Dword("v4.0\\Full", "Release", 378389);
  Dword("v4.1", "Install", 1);
  Text("v4.1", "Version", "4.1.1");
  Dword("v4.5", "Install", 1);
  Dword("v4.5", "SP", 1);
  Text("v4.5", "Version", "4.5.50709");
  EXPECT_EQ(Section(), std::string(kHeaders) +
                           ".NET 1.0: 3321-3705\r\n"
                           ".NET 1.1: 3706-4322\r\n"
                           ".NET 2.0: 50215\r\n"
                           ".NET 2.0: 50727-50727\r\n"
                           ".NET 4.0: 30319-30319\r\n" +
                           kSetupHeader +
                           ".NET 1.1; SP1; v1.1.4322\r\n"
                           ".NET 2.0: v2.0.50215\r\n"
                           ".NET 2.0; v2.0.50727\r\n"
                           ".NET 3.0; v3.0.04506.648\r\n"
                           ".NET 3.5; \r\n"
                           ".NET 4.0; v4.0.30319\r\n"
                           ".NET 4.0; \r\n"
                           ".NET 4.5\r\n"
                           ".NET 4.0; v4.0.0\r\n"
                           ".NET 4.1; v4.1.1\r\n"
                           ".NET 4.5; SP1; v4.5.50709\r\n");
}

TEST_F(DotNetSectionTest, InstallOfVersionFourItselfSkipsSetupAndFullProfile) {
  Dword("v4", "Install", 1);
  Text("v4", "Version", "4.0.1");
  Dword("v4\\Setup", "InstallSuccess", 1);
  FrameworkFour(461814);
  EXPECT_EQ(Section(), std::string(kHeaders) + kSetupHeader + ".NET 4.0; v4.0.1\r\n");
}

TEST_F(DotNetSectionTest, ValuesOfUnexpectedTypesReadAsTheirBytes) {
  // "1" as text is not the DWORD 1: no line.
  Text("v2.0.50727", "Install", "1");
  // A DWORD version reads as its bytes up to the first NUL.
  Dword("v3.5", "Install", 1);
  fake::Registry().SetDword(RegistryRoot::kLocalMachine, Setup("v3.5"), "Version", 0x00352E33);
  // A version too long for the reader is left out, and so is a text SP.
  Dword("v4.5", "Install", 1);
  Text("v4.5", "Version", std::string(600, '4'));
  Text("v4.5", "SP", "");
  // A QWORD release does not fit four bytes and reads as 0.
  Dword("v4\\Full", "Install", 1);
  fake::Registry().SetValue(RegistryRoot::kLocalMachine, Setup("v4\\Full"), "Release",
                            platform::kRegQword, {0x01, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(Section(), std::string(kHeaders) + kSetupHeader +
                           ".NET 3.5; v3.5\r\n"
                           ".NET 4.0; \r\n"
                           ".NET 4.5; \r\n");
  EXPECT_EQ(fake::Registry().openKeys, 0);
}

}  // namespace

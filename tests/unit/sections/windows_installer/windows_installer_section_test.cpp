#include "sections/windows_installer/windows_installer_section.h"

#include "machines/machine_fixture.h"
#include "platform/fake/fake_libraries.h"
#include "platform/fake/fake_version_resources.h"

namespace {

class WindowsInstallerSectionTest : public MachineTest {};

TEST_F(WindowsInstallerSectionTest, PrintsTheFileVersionOfTheSystemsMsi) {
  fake::Libraries().Add("C:\\Windows\\system32\\msi.dll");
  fake::VersionResources().Add("C:\\Windows\\system32\\msi.dll",
                               {{"\\", fake::FixedFileInfoBlock(5, 0, 19041, 1)}});
  EXPECT_EQ(sections::windows_installer::Section(),
            "*** Windows Installer (MSI Installer) *** \r\n"
            "Version (major.minor.build.subbuild): 5.0.19041.1\r\n");
  EXPECT_EQ(fake::Libraries().openLibraries, 0);
}

TEST_F(WindowsInstallerSectionTest, NeverLoadsAnMsiFromElsewhere) {
  fake::Libraries().Add("C:\\Program Files\\KORAVEL\\msi.dll");
  fake::VersionResources().Add("C:\\Program Files\\KORAVEL\\msi.dll",
                               {{"\\", fake::FixedFileInfoBlock(9, 9, 9, 9)}});
  EXPECT_EQ(sections::windows_installer::Section(),
            "*** Windows Installer (MSI Installer) *** \r\nVersion: unknown\r\n");
  EXPECT_EQ(fake::Libraries().RequestedNames(),
            std::vector<std::string>{"C:\\Windows\\system32\\msi.dll"});
}

TEST_F(WindowsInstallerSectionTest, UnknownWithoutSystemDirectory) {
  fake::Libraries().systemFolder = "";
  fake::Libraries().Add("C:\\Windows\\system32\\msi.dll");
  fake::VersionResources().Add("C:\\Windows\\system32\\msi.dll",
                               {{"\\", fake::FixedFileInfoBlock(5, 0, 0, 0)}});
  EXPECT_EQ(sections::windows_installer::Section(),
            "*** Windows Installer (MSI Installer) *** \r\nVersion: unknown\r\n");
  EXPECT_TRUE(fake::Libraries().requests.empty());
}

}  // namespace

#include "sections/installed_software/installed_software.h"

#include "unit/sections/shared/uninstall_fixture.h"

namespace {

constexpr char kHeader[] = "*** Installed Software Information ***\r\n\r\n";

class InstalledSoftwareTest : public UninstallTest {};

TEST_F(InstalledSoftwareTest, MakerAndPartnerEntriesInRegistryOrder) {
  // Staged out of order: Windows enumerates subkeys by their upper-cased names,
  // so "_Viewer" follows the letters.
  Add("_Viewer", {{"DisplayName", "Lumora Viewer"}, {"DisplayVersion", "1.2"}});
  Add("{B2}", {{"DisplayName", "Probe Firmware Tool"},
               {"Publisher", "Nyxora Imaging GmbH"},
               {"DisplayVersion", "3.0.1"},
               {"InstallDate", "20230115"}});
  Add("LumoraII", {{"DisplayName", "Lumora II"},
                   {"Publisher", "KORAVEL"},
                   {"DisplayVersion", "2.4.0.118"},
                   {"InstallDate", "20240301"}});
  Add("notepad", {{"DisplayName", "Some Editor"}, {"Publisher", "Editor Makers"}});
  Add("lowercase", {{"DisplayName", "lumora clone"}, {"Publisher", "koravel fans"}});
  Add("KoravelUsb", {{"DisplayName", "USB Driver Package"}, {"Publisher", "KORAVEL AG"}});
  EXPECT_EQ(sections::installed_software::Section(),
            std::string(kHeader) +
                "USB Driver Package \r\n"
                "Lumora II  ; Version: 2.4.0.118 ; Install date: 20240301\r\n"
                "Lumora Viewer  ; Version: 1.2\r\n"
                "Probe Firmware Tool  ; Version: 3.0.1 ; Install date: 20230115\r\n");
  EXPECT_EQ(fake::Registry().openKeys, 0);
}

TEST_F(InstalledSoftwareTest, VersionStandsInForAMissingDisplayVersion) {
  Add("a", {{"DisplayName", "Lumora A"}, {"DisplayVersion", "1.0"}, {"Version", "9.9"}});
  Add("b", {{"DisplayName", "Lumora B"}, {"Version", "2.5"}});
  Add("c", {{"DisplayName", "Lumora C"}});
  // Installers write a numeric Version as major, minor and build.
  Add("d", {{"DisplayName", "Lumora D"}});
  fake::Registry().SetDword(platform::RegistryRoot::kLocalMachine, EntryKey("d"), "Version",
                            0x0E247F14);
  EXPECT_EQ(sections::installed_software::Section(), std::string(kHeader) +
                                            "Lumora A  ; Version: 1.0\r\n"
                                            "Lumora B  ; Version: 2.5\r\n"
                                            "Lumora C \r\n"
                                            "Lumora D  ; Version: 14.36.32532\r\n");
}

TEST_F(InstalledSoftwareTest, PartnerEntryWithoutDisplayNameHasAnEmptyName) {
  Add("x", {{"Publisher", "Drevanta Systems"}, {"InstallDate", "20200101"}});
  EXPECT_EQ(sections::installed_software::Section(), std::string(kHeader) + "  ; Install date: 20200101\r\n");
}

TEST_F(InstalledSoftwareTest, NoUninstallKeyGivesTheHeaderOnly) {
  EXPECT_EQ(sections::installed_software::Section(), kHeader);
}

}  // namespace

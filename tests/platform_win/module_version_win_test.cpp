// The one version reader on real modules.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "module_version_test_files.h"
#include "platform/libraries.h"
#include "sections/shared/module_version.h"
#include "sections/windows_installer/windows_installer_section.h"

using sections::shared::CModuleVersion;

namespace {

// The file version read straight through the version API.
std::string DirectFileVersion(const std::string& path) {
  DWORD ignored = 0;
  const DWORD size = ::GetFileVersionInfoSizeA(path.c_str(), &ignored);
  if (size == 0) return "";
  std::vector<char> buffer(size);
  if (!::GetFileVersionInfoA(path.c_str(), 0, size, buffer.data())) return "";
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  if (!::VerQueryValueA(buffer.data(), "\\", reinterpret_cast<void**>(&fixed), &length)) return "";
  return std::to_string(HIWORD(fixed->dwFileVersionMS)) + "." +
         std::to_string(LOWORD(fixed->dwFileVersionMS)) + "." +
         std::to_string(HIWORD(fixed->dwFileVersionLS)) + "." +
         std::to_string(LOWORD(fixed->dwFileVersionLS));
}

TEST(ModuleVersionWinTest, ReadsTheSystemsMsiByNameAndByPath) {
  const std::string path = test_files::SystemPath("msi.dll");
  const std::string expected = DirectFileVersion(path);
  ASSERT_NE(expected, "");
  // A file name alone is read from the modules of the process only.
  CModuleVersion byName;
  ASSERT_EQ(::GetModuleHandleA("msi.dll"), nullptr);
  EXPECT_FALSE(byName.Read("msi.dll"));
  const auto msi = platform::GetLibraries().LoadFromSystemFolder("msi.dll");
  ASSERT_TRUE(msi);
  ASSERT_TRUE(byName.Read("msi.dll"));
  EXPECT_EQ(byName.FileVersionText(), expected);
  CModuleVersion byPath;
  ASSERT_TRUE(byPath.Read(path));
  EXPECT_EQ(byPath.FileVersionText(), expected);
  EXPECT_EQ(sections::windows_installer::Section(),
            "*** Windows Installer (MSI Installer) *** \r\n"
            "Version (major.minor.build.subbuild): " + expected + "\r\n");
}

TEST(ModuleVersionWinTest, LibraryWithoutTranslationKeepsCodePage1252AndIsFreedAgain) {
  const std::string path = test_files::UntranslatedLibrary();
  CModuleVersion version;
  ASSERT_TRUE(version.Read(path));
  EXPECT_EQ(version.FileVersionText(), "1.2.3.4");
  EXPECT_EQ(version.GetTranslation().codePage, 1252);
  EXPECT_EQ(version.FixedInfo().fileType, static_cast<uint32_t>(VFT_DLL));
  EXPECT_EQ(::GetModuleHandleA(path.c_str()), nullptr);
}

TEST(ModuleVersionWinTest, MissingModulesAndNonModulesFail) {
  CModuleVersion version;
  EXPECT_FALSE(version.Read("no-such-module-of-diagsnap.dll"));
  const test_files::TextFile text;
  EXPECT_FALSE(version.Read(text.Path()));
  // This program has no version resource.
  char self[MAX_PATH] = {};
  ::GetModuleFileNameA(nullptr, self, MAX_PATH);
  EXPECT_FALSE(version.Read(self));
}

}  // namespace

// The Windows and system folders as the shell names them.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/shell_folders.h"

namespace {

TEST(ShellFoldersWinTest, WindowsAndSystemFoldersAreTheSystemsOwn) {
  char windows[MAX_PATH] = {};
  char system[MAX_PATH] = {};
  ASSERT_NE(::GetWindowsDirectoryA(windows, MAX_PATH), 0u);
  ASSERT_NE(::GetSystemDirectoryA(system, MAX_PATH), 0u);
  const std::optional<std::string> os =
      platform::GetShellFolders().SpecialFolderPath(platform::kCsidlWindows);
  const std::optional<std::string> sys =
      platform::GetShellFolders().SpecialFolderPath(platform::kCsidlSystem);
  ASSERT_TRUE(os.has_value());
  ASSERT_TRUE(sys.has_value());
  EXPECT_EQ(_stricmp(os->c_str(), windows), 0) << *os;
  EXPECT_EQ(_stricmp(sys->c_str(), system), 0) << *sys;
}

TEST(ShellFoldersWinTest, UnknownFolderFails) {
  EXPECT_FALSE(platform::GetShellFolders().SpecialFolderPath(0xFF).has_value());
}

}  // namespace

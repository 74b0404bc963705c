// Drive types and free space of the drives this PC has.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/drives.h"

namespace {

// The first letter from c: on that names no drive at all.
std::string UnusedRoot() {
  const DWORD used = ::GetLogicalDrives();
  for (char letter = 'z'; letter >= 'c'; --letter)
    if (!(used & (1u << (letter - 'a')))) return std::string(1, letter) + ":\\";
  return std::string();
}

TEST(DrivesWinTest, SystemDriveIsFixedWithConsistentSpace) {
  char windows[MAX_PATH] = {};
  ASSERT_NE(::GetWindowsDirectoryA(windows, MAX_PATH), 0u);
  const std::string root = std::string(1, windows[0]) + ":\\";
  platform::Drives& drives = platform::GetDrives();
  EXPECT_EQ(drives.DriveType(root), platform::kDriveFixed);
  const platform::Result<platform::DiskSpace> space = drives.FreeSpace(root);
  ASSERT_TRUE(space) << space.error();
  EXPECT_GT(space->total, 0u);
  EXPECT_LE(space->totalFree, space->total);
  EXPECT_LE(space->freeToCaller, space->totalFree);
}

TEST(DrivesWinTest, LowerCaseRootsAreUnderstood) {
  char windows[MAX_PATH] = {};
  ASSERT_NE(::GetWindowsDirectoryA(windows, MAX_PATH), 0u);
  const char letter = static_cast<char>(windows[0] | 0x20);
  EXPECT_EQ(platform::GetDrives().DriveType(std::string(1, letter) + ":\\"),
            platform::kDriveFixed);
}

TEST(DrivesWinTest, LetterWithoutDriveHasNoRootAndNoSpace) {
  const std::string root = UnusedRoot();
  ASSERT_FALSE(root.empty());
  EXPECT_EQ(platform::GetDrives().DriveType(root), platform::kDriveNoRootDir);
  const platform::Result<platform::DiskSpace> space = platform::GetDrives().FreeSpace(root);
  EXPECT_FALSE(space);
  EXPECT_NE(space.error(), 0u);
}

}  // namespace

#include "platform/file_path_forms.h"

#include <gtest/gtest.h>

namespace {

TEST(FilePathFormsTest, OnlyDriveAndSharePathsAreFiles) {
  struct Case {
    const char* path;
    bool accepted;
  } cases[] = {
      {"C:\\ProgramData\\KORAVEL\\log.txt", true},
      {"d:/logs/log.txt", true},
      {"\\\\server\\share\\logs\\log.txt", true},
      {"\\\\?\\C:\\ProgramData\\log.txt", true},
      {"\\\\?\\UNC\\server\\share\\log.txt", true},
      {"\\\\?\\unc\\server\\share\\log.txt", true},
      // Devices, volumes and the object manager's own names.
      {"\\\\.\\pipe\\lumora", false},
      {"\\\\.\\C:\\ProgramData\\log.txt", false},
      {"\\\\.\\PhysicalDrive0", false},
      {"\\\\.\\CON", false},
      {"\\\\?\\Volume{3f1e2a44-0000-0000-0000-100000000000}\\log.txt", false},
      {"\\\\?\\GLOBALROOT\\Device\\HarddiskVolume1\\log.txt", false},
      {"\\\\?\\pipe\\lumora", false},
      {"\\??\\C:\\log.txt", false},
      // Pipes and mailslots of another machine.
      {"\\\\server\\pipe\\lumora", false},
      {"\\\\server\\PIPE\\lumora", false},
      {"\\\\server\\mailslot\\lumora", false},
      {"\\\\?\\UNC\\server\\pipe\\lumora", false},
      // Not whole share paths.
      {"\\\\server", false},
      {"\\\\server\\share", false},
      {"\\\\server\\share\\", false},
      {"\\\\\\share\\log.txt", false},
      {"\\\\?\\UNC\\server", false},
      // Names the system takes for a device, whatever folder or extension
      // they carry.
      {"C:\\x\\COM1.dll", false},
      {"C:\\x\\nul.dll", false},
      {"C:\\x\\NUL", false},
      {"C:\\x\\lpt9.ax", false},
      {"C:\\x\\aux .dll", false},
      {"C:\\x\\con.log.txt", false},
      {"C:\\x\\CONIN$", false},
      {"C:\\x\\conout$.dll", false},
      {"\\\\server\\share\\prn.txt", false},
      {"C:\\x\\com10.dll", true},
      {"C:\\x\\com0.dll", true},
      {"C:\\x\\console.dll", true},
      {"C:\\x\\nul\\log.txt", true},
      // Not full paths at all.
      {"log.txt", false},
      {"C:log.txt", false},
      {"\\Config\\log.txt", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::IsDiskOrSharePath(c.path), c.accepted) << c.path;
}

}  // namespace

// What outside text may name for reading: a drive path and nothing else.
TEST(FilePathFormsTest, OnlyDrivePathsAreLocalFiles) {
  struct Case {
    const char* path;
    bool accepted;
  } cases[] = {
      {"C:\\Windows\\system32\\cv.dll", true},
      {"d:/x/cv.dll", true},
      {"\\\\?\\C:\\x\\cv.dll", false},
      {"\\\\.\\C:\\x\\cv.dll", false},
      {"\\??\\C:\\x\\cv.dll", false},
      {"\\\\server\\share\\cv.dll", false},
      {"//server/share/cv.dll", false},
      {"\\\\?\\UNC\\server\\share\\cv.dll", false},
      {"C:\\x\\com1.dll", false},
      {"C:\\x\\CONIN$", false},
      {"cv.dll", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::IsDiskPath(c.path), c.accepted) << c.path;
}

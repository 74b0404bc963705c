#include "common/program_folder.h"

#include <gtest/gtest.h>

using common::ProgramFolder;

namespace {

TEST(ProgramFolderTest, DriveAndFolderEndingInABackslash) {
  struct Case {
    const char* path;
    const char* folder;
  } cases[] = {
      {"C:\\Program Files\\KORAVEL\\diagsnap.exe", "C:\\Program Files\\KORAVEL\\"},
      {"diagsnap.exe", ""},
      {"", ""},
      {"C:diagsnap.exe", "C:"},
      {"\\\\server\\share\\diagsnap.exe", "\\\\server\\share\\"},
      {"tools/diagsnap.exe", "tools/"},
  };
  for (const Case& c : cases) EXPECT_EQ(ProgramFolder(c.path), c.folder) << c.path;
}

}  // namespace

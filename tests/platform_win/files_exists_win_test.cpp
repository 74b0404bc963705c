// Whether something lies at a path: files and folders alike.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/files.h"

namespace {

TEST(FilesExistsWinTest, FindsFilesAndFoldersOnly) {
  char temp[MAX_PATH] = {};
  ASSERT_NE(::GetTempPathA(MAX_PATH, temp), 0u);
  const std::string file = std::string(temp) + "diagsnap-exists-" +
                           std::to_string(::GetCurrentProcessId()) + ".exe";
  platform::Files& files = platform::GetFiles();
  EXPECT_FALSE(files.Exists(file));
  ASSERT_TRUE(files.WriteAll(file, "MZ"));
  EXPECT_TRUE(files.Exists(file));
  EXPECT_TRUE(files.Exists(temp));
  ::DeleteFileA(file.c_str());
  EXPECT_FALSE(files.Exists(file));
}

}  // namespace

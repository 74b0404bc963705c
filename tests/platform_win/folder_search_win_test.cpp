// Folder searches, and the path limit they keep to.
#include <windows.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/folder_search.h"

namespace {

std::string TempFolder(const char* name) {
  char folder[MAX_PATH] = {};
  ::GetTempPathA(MAX_PATH, folder);
  const std::string path = std::string(folder) + name;
  ::CreateDirectoryA(path.c_str(), nullptr);
  return path;
}

TEST(FolderSearchWinTest, ListsTheFolderWithItsDotEntries) {
  const std::string folder = TempFolder("folder_search_win_test");
  ::CreateDirectoryA((folder + "\\sub").c_str(), nullptr);
  FILE* file = std::fopen((folder + "\\a.dmp").c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::fclose(file);

  platform::Result<std::unique_ptr<platform::FolderSearch>> search =
      platform::GetFolderSearches().FindFirst(folder + "\\*");
  ASSERT_TRUE(search.ok()) << search.error();
  std::set<std::string> names;
  bool subIsFolder = false;
  do {
    const platform::FoundEntry& entry = (*search)->Entry();
    names.insert(entry.name);
    if (entry.name == "sub") subIsFolder = entry.attributes & platform::kFileAttributeDirectory;
    if (entry.name == "a.dmp") {
      EXPECT_NE(entry.creation.ticks, 0u);
    }
  } while ((*search)->Next());
  EXPECT_EQ(names, (std::set<std::string>{".", "..", "a.dmp", "sub"}));
  EXPECT_TRUE(subIsFolder);

  EXPECT_FALSE(platform::GetFolderSearches().FindFirst(folder + "\\*.txt").ok());
  ::DeleteFileA((folder + "\\a.dmp").c_str());
  ::RemoveDirectoryA((folder + "\\sub").c_str());
  ::RemoveDirectoryA(folder.c_str());
}

TEST(FolderSearchWinTest, APatternPastThePathLimitIsRefusedWhole) {
  const std::string longPattern = "C:\\" + std::string(300, 'x') + "\\*";
  const auto search = platform::GetFolderSearches().FindFirst(longPattern);
  ASSERT_FALSE(search.ok());
  EXPECT_EQ(search.error(), platform::kErrorFilenameExcedRange);
}

}  // namespace

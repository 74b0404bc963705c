// The fake machine's one file store, seen through each file area, and the
// order its folder searches give.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machines/machine_fixture.h"
#include "platform/fake/fake_file_store.h"
#include "platform/fake/fake_temp_folder.h"
#include "platform/file_system.h"
#include "platform/files.h"
#include "platform/folder_search.h"
#include "platform/mapped_files.h"
#include "platform/temp_folder.h"

namespace {

using FakeFileStoreTest = MachineTest;

std::vector<std::string> Search(const std::string& pattern) {
  std::vector<std::string> names;
  auto search = platform::GetFolderSearches().FindFirst(pattern);
  if (!search) return names;
  do {
    names.push_back((*search)->Entry().name);
  } while ((*search)->Next());
  return names;
}

// Windows promises no order; the fake states its own, so that a reader
// leaning on the order of creation fails here.
TEST_F(FakeFileStoreTest, ASearchGivesTheDotsThenTheEntryAddedLastFirst) {
  fake::FileStore().AddFile("C:\\Dumps\\first.dmp");
  fake::FileStore().AddFolder("C:\\Dumps\\second");
  fake::FileStore().AddFile("C:\\Dumps\\third.dmp");
  EXPECT_EQ(Search("C:\\Dumps\\*"),
            (std::vector<std::string>{".", "..", "third.dmp", "second", "first.dmp"}));
  // Rewriting a file keeps its place; removing and making it again does not.
  ASSERT_TRUE(platform::GetFiles().WriteAll("C:\\Dumps\\first.dmp", "new"));
  EXPECT_EQ(Search("C:\\Dumps\\*.dmp"), (std::vector<std::string>{"third.dmp", "first.dmp"}));
  ASSERT_TRUE(platform::GetFiles().Remove("C:\\Dumps\\first.dmp"));
  ASSERT_TRUE(platform::GetFiles().WriteAll("C:\\Dumps\\first.dmp", "again"));
  EXPECT_EQ(Search("C:\\Dumps\\*.dmp"), (std::vector<std::string>{"first.dmp", "third.dmp"}));
}

TEST_F(FakeFileStoreTest, EveryAreaSeesWhatAnotherMade) {
  platform::TempFolder& temp = platform::GetTempFolder();
  const platform::Result<std::string> tempPath = temp.Path();
  ASSERT_TRUE(tempPath);
  EXPECT_TRUE(temp.CreateFolder(*tempPath + "mail"));
  const platform::Result<std::string> name = temp.MakeFileName(*tempPath + "mail", "dsn");
  ASSERT_TRUE(name);
  EXPECT_EQ(platform::GetFiles().ReadAll(*name).value_or("<unread>"), "");
  ASSERT_TRUE(platform::GetFiles().WriteAll(*name, "report"));
  auto mapped = platform::GetMappedFiles().MapReadOnly(*name);
  ASSERT_TRUE(mapped);
  EXPECT_EQ((*mapped)->Size(), 6u);
  EXPECT_EQ(Search(*tempPath + "mail\\*.tmp").size(), 1u);
  const platform::Result<uint32_t> folder = platform::GetFileSystem().Attributes(*tempPath + "mail");
  ASSERT_TRUE(folder);
  EXPECT_NE(*folder & platform::kFileAttributeDirectory, 0u);
}

TEST_F(FakeFileStoreTest, FoldersAreMadeOneAtATimeAndGoWithWhatTheyHold) {
  platform::TempFolder& temp = platform::GetTempFolder();
  EXPECT_EQ(temp.CreateFolder("C:\\Missing\\Child").error(), platform::kErrorPathNotFound);
  EXPECT_TRUE(temp.CreateFolder("C:\\Missing"));
  EXPECT_TRUE(temp.CreateFolder("C:\\Missing\\Child"));
  EXPECT_EQ(temp.CreateFolder("c:/missing/child/").error(), platform::kErrorAlreadyExists);
  ASSERT_TRUE(platform::GetFiles().WriteAll("C:\\Missing\\Child\\a.txt", "a"));
  ASSERT_TRUE(fake::FileStore().Remove("C:\\Missing"));
  EXPECT_FALSE(platform::GetFiles().Exists("C:\\Missing\\Child\\a.txt"));
  EXPECT_FALSE(platform::GetFiles().WriteAll("C:\\Missing\\Child\\a.txt", "a"));
  EXPECT_FALSE(temp.MakeFileName("C:\\Missing", "dsn"));
}

TEST_F(FakeFileStoreTest, RelativePathsAreTakenAgainstTheCurrentDirectory) {
  ASSERT_TRUE(platform::GetFiles().WriteAll("diagsnap.log", "log"));
  EXPECT_EQ(fake::FileStore().Content("C:\\Work\\diagsnap.log"), "log");
  fake::FileStore().AddFolder("D:\\Other");
  fake::FileStore().currentDirectory = "D:\\Other";
  EXPECT_FALSE(platform::GetFiles().Exists("diagsnap.log"));
  EXPECT_TRUE(platform::GetFiles().Exists("\\Other"));
}

}  // namespace

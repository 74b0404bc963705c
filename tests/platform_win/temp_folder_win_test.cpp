// The temporary folder, folder creation and unique temporary file names on a
// real file system, in a scratch folder under the user's temporary folder.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/temp_folder.h"

namespace {

class TempFolderWinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto temp = folders_.Path();
    ASSERT_TRUE(temp);
    scratch_ = *temp + "diagsnap-temp-" + std::to_string(::GetCurrentProcessId());
  }
  void TearDown() override {
    for (const std::string& file : made_) ::DeleteFileA(file.c_str());
    ::RemoveDirectoryA((scratch_ + "\\inner").c_str());
    ::RemoveDirectoryA(scratch_.c_str());
  }

  platform::TempFolder& folders_ = platform::GetTempFolder();
  std::string scratch_;
  std::vector<std::string> made_;
};

TEST_F(TempFolderWinTest, PathIsAnExistingFolderWithItsBackslash) {
  const auto temp = folders_.Path();
  ASSERT_TRUE(temp);
  ASSERT_FALSE(temp->empty());
  EXPECT_EQ(temp->back(), '\\');
  const DWORD attributes = ::GetFileAttributesA(temp->c_str());
  ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
  EXPECT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

TEST_F(TempFolderWinTest, CreationTellsANewFolderFromAnExistingOne) {
  EXPECT_TRUE(folders_.CreateFolder(scratch_));
  EXPECT_EQ(folders_.CreateFolder(scratch_).error(), platform::kErrorAlreadyExists);
  EXPECT_EQ(folders_.CreateFolder(scratch_ + "\\").error(), platform::kErrorAlreadyExists);
  EXPECT_EQ(folders_.CreateFolder(scratch_ + "\\missing\\inner").error(),
            platform::kErrorPathNotFound);
}

TEST_F(TempFolderWinTest, EachNameIsANewEmptyFileInTheFolder) {
  ASSERT_TRUE(folders_.CreateFolder(scratch_));
  const auto first = folders_.MakeFileName(scratch_, "ds_");
  const auto second = folders_.MakeFileName(scratch_ + "\\", "ds_");
  ASSERT_TRUE(first);
  ASSERT_TRUE(second);
  made_ = {*first, *second};
  EXPECT_NE(*first, *second);
  for (const std::string& name : made_) {
    EXPECT_EQ(name.rfind(scratch_ + "\\ds_", 0), 0u) << name;
    EXPECT_EQ(name.substr(name.size() - 4), ".tmp") << name;
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    ASSERT_TRUE(::GetFileAttributesExA(name.c_str(), GetFileExInfoStandard, &data)) << name;
    EXPECT_EQ(data.nFileSizeLow, 0u);
  }
}

TEST_F(TempFolderWinTest, NoNameInAMissingFolder) {
  EXPECT_FALSE(folders_.MakeFileName(scratch_ + "\\missing", "ds_"));
}

}  // namespace

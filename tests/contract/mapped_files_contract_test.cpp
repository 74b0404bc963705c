// What the mapped-files area promises, on the fake machine and on Windows.
#include <gtest/gtest.h>

#include <string>

#include "contract/files_stage.h"
#include "platform/mapped_files.h"

namespace {

class MappedFilesContract : public ::testing::Test {
 protected:
  void SetUp() override { stage_ = contract::StageFiles(); }
  void TearDown() override { stage_.reset(); }

  std::string Path(const std::string& name) const { return stage_->Folder() + "\\" + name; }

  std::unique_ptr<contract::FilesStage> stage_;
  platform::MappedFiles& files_ = platform::GetMappedFiles();
};

TEST_F(MappedFilesContract, AFileMapsAsItsBytes) {
  std::string bytes = "MZ\r\n\x1a";
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
  stage_->AddFile("module.dll", bytes);
  {
    auto mapped = files_.MapReadOnly(Path("module.dll"));
    ASSERT_TRUE(mapped);
    ASSERT_EQ((*mapped)->Size(), bytes.size());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>((*mapped)->Data()), (*mapped)->Size()),
              bytes);
  }
  const auto facts = files_.Facts(Path("module.dll"));
  ASSERT_TRUE(facts);
  EXPECT_EQ(facts->size, bytes.size());
  EXPECT_TRUE(files_.IsFile(Path("module.dll")));
}

TEST_F(MappedFilesContract, EmptyMissingAndFolderPathsDoNotMap) {
  stage_->AddFile("empty.dll", "");
  stage_->AddFolder("folder.dll");
  EXPECT_FALSE(files_.MapReadOnly(Path("empty.dll")));
  EXPECT_TRUE(files_.IsFile(Path("empty.dll")));
  EXPECT_EQ(files_.MapReadOnly(Path("missing.dll")).error(), 2u);  // ERROR_FILE_NOT_FOUND
  EXPECT_FALSE(files_.IsFile(Path("missing.dll")));
  EXPECT_FALSE(files_.Facts(Path("missing.dll")));
  EXPECT_FALSE(files_.IsFile(Path("folder.dll")));
  EXPECT_FALSE(files_.MapReadOnly(Path("folder.dll")));
}

}  // namespace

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

TEST_F(MappedFilesContract, AFileMapsAsItsBytesWithItsFacts) {
  std::string bytes = "MZ\r\n\x1a";
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
  stage_->AddFile("module.dll", bytes);
  auto mapped = files_.MapReadOnly(Path("module.dll"));
  ASSERT_TRUE(mapped);
  ASSERT_EQ((*mapped)->Size(), bytes.size());
  EXPECT_EQ(std::string(reinterpret_cast<const char*>((*mapped)->Data()), (*mapped)->Size()),
            bytes);
  const auto facts = (*mapped)->Facts();
  ASSERT_TRUE(facts);
  EXPECT_EQ(facts->size, bytes.size());
}

// An empty file is there, with nothing to map: it opens with no bytes.
TEST_F(MappedFilesContract, AnEmptyFileOpensWithoutBytesMissingAndFolderPathsDoNot) {
  stage_->AddFile("empty.dll", "");
  stage_->AddFolder("folder.dll");
  {
    auto empty = files_.MapReadOnly(Path("empty.dll"));
    ASSERT_TRUE(empty);
    EXPECT_EQ((*empty)->Size(), 0u);
    const auto facts = (*empty)->Facts();
    ASSERT_TRUE(facts);
    EXPECT_EQ(facts->size, 0u);
  }
  EXPECT_EQ(files_.MapReadOnly(Path("missing.dll")).error(), 2u);  // ERROR_FILE_NOT_FOUND
  EXPECT_FALSE(files_.MapReadOnly(Path("folder.dll")));
}

// Names an event's writer may choose: the staged file by the NT namespace
// and by the Win32 device and file namespaces, devices by their reserved
// names, the console, and shares. None of them is opened or looked at.
TEST_F(MappedFilesContract, DeviceNtAndShareNamesAreRefused) {
  stage_->AddFile("module.dll", "MZ module");
  const std::string file = Path("module.dll");
  const std::string names[] = {
      "\\??\\" + file,
      "\\\\?\\" + file,
      "\\\\.\\" + file,
      Path("COM1.dll"),
      Path("nul.dll"),
      Path("aux .dll"),
      Path("CONIN$"),
      "CONIN$",
      Path("conout$.dll"),
      "\\\\localhost\\share\\module.dll",
      "//localhost/share/module.dll",
      "\\\\?\\UNC\\localhost\\share\\module.dll",
      "\\??\\UNC\\localhost\\share\\module.dll",
  };
  for (const std::string& name : names) EXPECT_FALSE(files_.MapReadOnly(name)) << name;
  EXPECT_TRUE(files_.MapReadOnly(file));
}

}  // namespace

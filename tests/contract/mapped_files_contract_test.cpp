// What the mapped-files area promises, on the fake machine and on Windows.
#include <gtest/gtest.h>

#include <string>

#include "contract/files_stage.h"
#include "contract/machine_stage.h"
#include "platform/mapped_files.h"
#include "platform/win32_errors.h"

namespace {

class MappedFilesContract : public ::testing::Test {
 protected:
  void SetUp() override { stage_ = contract::StageFiles(); }
  void TearDown() override { stage_.reset(); }

  std::string Path(const std::string& name) const { return stage_->Folder() + "\\" + name; }

  // Not opened, for the reason `error`.
  void ExpectRefused(const std::string& name, uint32_t error) {
    const auto mapped = files_.MapReadOnly(name);
    ASSERT_FALSE(mapped) << name;
    EXPECT_EQ(mapped.error(), error) << name;
  }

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

// COM and LPT with a superscript one, two or three are devices on Windows;
// Wine keeps them as plain files, which are there to be opened here and are
// refused by their name all the same.
TEST_F(MappedFilesContract, SuperscriptDeviceNamesAreRefused) {
  if (!contract::AnsiCodePageIs1252()) GTEST_SKIP() << "the names are written in code page 1252";
  for (const char* name : {"COM\xB9.dll", "com\xB2.dll", "LPT\xB3.ax", "lpt\xB9"}) {
    stage_->AddFile(name, "MZ module");
    ExpectRefused(Path(name), platform::kErrorInvalidName);
  }
  stage_->AddFile("COM\xB9\xB9.dll", "MZ module");
  EXPECT_TRUE(files_.MapReadOnly(Path("COM\xB9\xB9.dll")));
}

// A junction anywhere on the way, or a file that is a link, could lead to a
// share; the path is refused before anything behind the link is opened,
// though the same file is there by its own path. Wine makes no junctions
// and no Windows links: these rows run on the fake and on Windows.
TEST_F(MappedFilesContract, NoPathThroughAJunctionIsOpened) {
  stage_->AddFolder("real");
  stage_->AddFolder("real\\inner");
  stage_->AddFile("real\\module.dll", "MZ module");
  stage_->AddFile("real\\inner\\module.dll", "MZ inner");
  if (!stage_->AddJunction("junction", "real")) {
    GTEST_SKIP() << "no junction can be made here (Wine: FSCTL_SET_REPARSE_POINT fails)";
  }
  stage_->AddFolder("outer");
  ASSERT_TRUE(stage_->AddJunction("outer\\junction", "real"));
  for (const char* name : {"junction\\module.dll", "junction\\inner\\module.dll",
                           "outer\\junction\\inner\\module.dll"}) {
    ExpectRefused(Path(name), platform::kErrorCantAccessFile);
  }
  EXPECT_TRUE(files_.MapReadOnly(Path("real\\module.dll")));
  const auto inner = files_.MapReadOnly(Path("real\\inner\\module.dll"));
  ASSERT_TRUE(inner);
  EXPECT_TRUE((*inner)->Facts());
}

TEST_F(MappedFilesContract, AFileThatIsALinkIsNotOpened) {
  stage_->AddFile("module.dll", "MZ module");
  if (!stage_->AddFileLink("link.dll", "module.dll")) {
    GTEST_SKIP() << "no file link can be made here (Wine: CreateSymbolicLinkA makes none)";
  }
  ExpectRefused(Path("link.dll"), platform::kErrorCantAccessFile);
  EXPECT_TRUE(files_.MapReadOnly(Path("module.dll")));
}

}  // namespace

// What the files area promises, run against the fake machine in the unit
// tests and against Windows in the platform tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "contract/files_stage.h"
#include "platform/files.h"

namespace {

// The buffer the log path is read into.
constexpr uint32_t kLogPathBuffer = 260;

class FilesContract : public ::testing::Test {
 protected:
  void SetUp() override { stage_ = contract::StageFiles(); }
  void TearDown() override { stage_.reset(); }

  std::string Path(const std::string& name) const { return stage_->Folder() + "\\" + name; }

  std::unique_ptr<contract::FilesStage> stage_;
  platform::Files& files_ = platform::GetFiles();
};

// Every byte value, CR LF, a lone LF, NUL and Ctrl-Z: nothing is translated.
std::string AllBytes() {
  std::string bytes = "\r\nline\nend\x1a";
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
  return bytes;
}

TEST_F(FilesContract, AFileReadsBackByteForByte) {
  stage_->AddFile("staged.bin", AllBytes());
  stage_->AddFile("empty.txt", "");
  EXPECT_EQ(files_.ReadAll(Path("staged.bin")), AllBytes());
  EXPECT_EQ(files_.ReadAll(Path("empty.txt")), "");
}

// Read in runs, a file gives the same bytes as read whole, in runs no longer
// than promised; what cannot be read whole fails in runs too.
TEST_F(FilesContract, AFileReadInRunsGivesTheSameBytes) {
  std::string large;
  for (size_t i = 0; large.size() < 3 * platform::kReadChunkBytes + 11; ++i) large += AllBytes();
  stage_->AddFile("staged.bin", large);
  stage_->AddFile("empty.txt", "");
  stage_->AddFolder("a-folder");
  for (const char* name : {"staged.bin", "empty.txt"}) {
    std::string bytes;
    size_t longestRun = 0;
    const platform::Status read = files_.ReadInChunks(Path(name), [&](const char* run, size_t size) {
      bytes.append(run, size);
      longestRun = std::max(longestRun, size);
    });
    EXPECT_TRUE(read) << name;
    EXPECT_EQ(bytes, files_.ReadAll(Path(name))) << name;
    EXPECT_LE(longestRun, platform::kReadChunkBytes) << name;
  }
  for (const std::string& path : {Path("absent.txt"), Path("a-folder"), std::string()}) {
    bool called = false;
    EXPECT_FALSE(files_.ReadInChunks(path, [&](const char*, size_t) { called = true; })) << path;
    EXPECT_FALSE(called) << path;
  }
}

TEST_F(FilesContract, WritingCreatesOrReplacesTheWholeFile) {
  ASSERT_TRUE(files_.WriteAll(Path("written.log"), AllBytes()));
  EXPECT_EQ(files_.ReadAll(Path("written.log")), AllBytes());
  stage_->AddFile("longer.log", std::string(5000, 'o'));
  ASSERT_TRUE(files_.WriteAll(Path("longer.log"), "new"));
  EXPECT_EQ(files_.ReadAll(Path("longer.log")), "new");
}

TEST_F(FilesContract, MissingFilesAndFoldersReadAsNothing) {
  stage_->AddFolder("a-folder");
  EXPECT_EQ(files_.ReadAll(Path("absent.txt")), std::nullopt);
  EXPECT_EQ(files_.ReadAll(Path("no-such-folder\\absent.txt")), std::nullopt);
  EXPECT_EQ(files_.ReadAll(Path("a-folder")), std::nullopt);
  EXPECT_EQ(files_.ReadAll(""), std::nullopt);
  EXPECT_FALSE(files_.WriteAll(Path("a-folder"), "x"));
}

// CreateFileA makes the file, never the folders on its way.
TEST_F(FilesContract, WritingIntoAMissingFolderFailsAndMakesNothing) {
  EXPECT_FALSE(files_.WriteAll(Path("no-such-folder\\written.log"), "x"));
  EXPECT_FALSE(files_.Exists(Path("no-such-folder")));
  EXPECT_FALSE(files_.CreateNew(Path("no-such-folder\\new.log"), "x"));
  EXPECT_FALSE(files_.Exists(Path("no-such-folder\\new.log")));
}

TEST_F(FilesContract, FilesAndFoldersExistMissingOnesDoNot) {
  stage_->AddFile("present.exe", "MZ");
  stage_->AddFolder("a-folder");
  EXPECT_TRUE(files_.Exists(Path("present.exe")));
  EXPECT_TRUE(files_.Exists(Path("a-folder")));
  EXPECT_TRUE(files_.Exists(stage_->Folder()));
  EXPECT_FALSE(files_.Exists(Path("absent.exe")));
  EXPECT_FALSE(files_.Exists(Path("no-such-folder\\present.exe")));
}

TEST_F(FilesContract, PathsIgnoreCaseAndTakeBothSlashes) {
  stage_->AddFile("Mixed.Txt", "bytes");
  std::string upper = Path("Mixed.Txt");
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(files_.ReadAll(upper), "bytes");
  EXPECT_EQ(files_.ReadAll(stage_->Folder() + "/mixed.txt"), "bytes");
  EXPECT_TRUE(files_.Exists(stage_->Folder() + "/MIXED.TXT"));
}

TEST_F(FilesContract, TheCurrentDirectoryIsGivenUpTo259Characters) {
  for (size_t length : {stage_->Folder().size() + 10, size_t{258}, size_t{259}}) {
    const std::optional<std::string> folder = stage_->EnterFolderOfLength(length);
    ASSERT_TRUE(folder) << length;
    ASSERT_EQ(folder->size(), length);
    EXPECT_EQ(files_.CurrentDirectory(kLogPathBuffer), *folder) << length;
  }
}

TEST_F(FilesContract, ALongerCurrentDirectoryIsGivenAsNothing) {
  // Windows may refuse to enter such a folder at all; then there is nothing
  // to tell.
  for (size_t length : {size_t{260}, size_t{300}}) {
    if (stage_->EnterFolderOfLength(length)) {
      EXPECT_EQ(files_.CurrentDirectory(kLogPathBuffer), "") << length;
    }
  }
}

}  // namespace

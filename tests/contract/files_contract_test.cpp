// What the files area promises, run against the fake machine in the unit
// tests and against Windows in the platform tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "contract/files_stage.h"
#include "platform/files.h"
#include "platform/win32_errors.h"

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
  EXPECT_EQ(files_.ReadAll(Path("staged.bin")).value_or("<unread>"), AllBytes());
  EXPECT_EQ(files_.ReadAll(Path("empty.txt")).value_or("<unread>"), "");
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
    EXPECT_EQ(bytes, files_.ReadAll(Path(name)).value_or("<unread>")) << name;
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
  EXPECT_EQ(files_.ReadAll(Path("written.log")).value_or("<unread>"), AllBytes());
  stage_->AddFile("longer.log", std::string(5000, 'o'));
  ASSERT_TRUE(files_.WriteAll(Path("longer.log"), "new"));
  EXPECT_EQ(files_.ReadAll(Path("longer.log")).value_or("<unread>"), "new");
}

TEST_F(FilesContract, MissingFilesAndFoldersReadAsNothing) {
  stage_->AddFolder("a-folder");
  EXPECT_EQ(files_.ReadAll(Path("absent.txt")).error(), platform::kErrorFileNotFound);
  EXPECT_EQ(files_.ReadAll(Path("no-such-folder\\absent.txt")).error(),
            platform::kErrorPathNotFound);
  EXPECT_EQ(files_.ReadAll(Path("a-folder")).error(), platform::kErrorAccessDenied);
  EXPECT_FALSE(files_.ReadAll(""));
  EXPECT_FALSE(files_.WriteAll(Path("a-folder"), "x"));
}

// CreateFileA makes the file, never the folders on its way.
TEST_F(FilesContract, WritingIntoAMissingFolderFailsAndMakesNothing) {
  EXPECT_FALSE(files_.WriteAll(Path("no-such-folder\\written.log"), "x"));
  EXPECT_FALSE(files_.Exists(Path("no-such-folder")));
  EXPECT_FALSE(files_.CreateNew(Path("no-such-folder\\new.log"), "x"));
  EXPECT_FALSE(files_.Exists(Path("no-such-folder\\new.log")));
}

// In one rename the target takes the new file's bytes, or stays as it was.
TEST_F(FilesContract, RenameReplacesTheTargetWholeOrNotAtAll) {
  stage_->AddFile("report.log", std::string(5000, 'o'));
  ASSERT_TRUE(files_.CreateNew(Path("report.new"), AllBytes()));
  EXPECT_TRUE(files_.Rename(Path("report.new"), Path("report.log")));
  EXPECT_EQ(files_.ReadAll(Path("report.log")).value_or("<unread>"), AllBytes());
  EXPECT_FALSE(files_.Exists(Path("report.new")));
  EXPECT_TRUE(files_.Rename(Path("report.log"), Path("fresh.log")));
  EXPECT_EQ(files_.ReadAll(Path("fresh.log")).value_or("<unread>"), AllBytes());
  // Onto a folder, or from nothing: both stay.
  stage_->AddFolder("a-folder");
  ASSERT_TRUE(files_.CreateNew(Path("report.new"), "newer"));
  EXPECT_FALSE(files_.Rename(Path("report.new"), Path("a-folder")));
  EXPECT_EQ(files_.ReadAll(Path("report.new")).value_or("<unread>"), "newer");
  EXPECT_FALSE(files_.Rename(Path("absent.new"), Path("fresh.log")));
  EXPECT_EQ(files_.ReadAll(Path("fresh.log")).value_or("<unread>"), AllBytes());
}

// The replaced file's earlier bytes go to the backup, whose placeholder is
// replaced; with nothing to replace the call fails and changes nothing.
TEST_F(FilesContract, ReplaceBacksUpTheEarlierBytes) {
  stage_->AddFile("report.txt", "earlier");
  ASSERT_TRUE(files_.CreateNew(Path("report.new"), "new bytes"));
  ASSERT_TRUE(files_.CreateNew(Path("report.old"), ""));
  const platform::Status replaced =
      files_.Replace(Path("report.txt"), Path("report.new"), Path("report.old"));
  ASSERT_TRUE(replaced) << replaced.error();
  EXPECT_EQ(files_.ReadAll(Path("report.txt")).value_or("<unread>"), "new bytes");
  EXPECT_EQ(files_.ReadAll(Path("report.old")).value_or("<unread>"), "earlier");
  EXPECT_FALSE(files_.Exists(Path("report.new")));
  ASSERT_TRUE(files_.CreateNew(Path("again.new"), "newer"));
  EXPECT_FALSE(files_.Replace(Path("absent.txt"), Path("again.new"), Path("absent.old")));
  EXPECT_EQ(files_.ReadAll(Path("again.new")).value_or("<unread>"), "newer");
  EXPECT_FALSE(files_.Exists(Path("absent.old")));
}

// A file nobody holds is removed; a missing one is not there to remove.
TEST_F(FilesContract, RemoveUnusedRemovesAFileNobodyHolds) {
  stage_->AddFile("left.new", "a killed run's");
  EXPECT_TRUE(files_.RemoveUnused(Path("left.new")));
  EXPECT_FALSE(files_.Exists(Path("left.new")));
  EXPECT_FALSE(files_.RemoveUnused(Path("left.new")));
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
  EXPECT_EQ(files_.ReadAll(upper).value_or("<unread>"), "bytes");
  EXPECT_EQ(files_.ReadAll(stage_->Folder() + "/mixed.txt").value_or("<unread>"), "bytes");
  EXPECT_TRUE(files_.Exists(stage_->Folder() + "/MIXED.TXT"));
}

TEST_F(FilesContract, TheCurrentDirectoryIsGivenUpTo259Characters) {
  for (size_t length : {stage_->Folder().size() + 10, size_t{258}, size_t{259}}) {
    const std::optional<std::string> folder = stage_->EnterFolderOfLength(length);
    ASSERT_TRUE(folder) << length;
    ASSERT_EQ(folder->size(), length);
    EXPECT_EQ(files_.CurrentDirectory(kLogPathBuffer).value_or("<none>"), *folder) << length;
  }
}

TEST_F(FilesContract, ALongerCurrentDirectoryIsGivenAsNothing) {
  // Windows may refuse to enter such a folder at all; then there is nothing
  // to tell.
  for (size_t length : {size_t{260}, size_t{300}}) {
    if (stage_->EnterFolderOfLength(length)) {
      EXPECT_FALSE(files_.CurrentDirectory(kLogPathBuffer)) << length;
    }
  }
}

}  // namespace

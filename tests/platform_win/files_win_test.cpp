// Whole-file reading and writing on a real file system, in a scratch folder
// under the user's temporary folder.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/files.h"
#include "platform/win32_errors.h"

namespace {

class FilesWinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char temp[MAX_PATH] = {};
    ASSERT_NE(::GetTempPathA(MAX_PATH, temp), 0u);
    folder_ = std::string(temp) + "diagsnap-files-" + std::to_string(::GetCurrentProcessId());
    ASSERT_TRUE(::CreateDirectoryA(folder_.c_str(), nullptr) ||
                ::GetLastError() == ERROR_ALREADY_EXISTS);
  }
  void TearDown() override {
    for (const char* name : {"report.log", "report.new", "report.old"}) {
      ::SetFileAttributesA(Path(name).c_str(), FILE_ATTRIBUTE_NORMAL);
      ::DeleteFileA(Path(name).c_str());
    }
    ::RemoveDirectoryA(Path("a-folder").c_str());
    ::RemoveDirectoryA(folder_.c_str());
  }
  std::string Path(const char* name) const { return folder_ + "\\" + name; }

  std::string folder_;
  platform::Files& files_ = platform::GetFiles();
};

// Every byte value, CR LF and a lone LF, a NUL and Ctrl-Z: nothing is translated.
std::string AllBytes() {
  std::string bytes = "\r\nSYSTEM INFORMATION\r\nlone\nend\x1a";
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
  return bytes;
}

TEST_F(FilesWinTest, WrittenBytesReadBackExactly) {
  const std::string bytes = AllBytes();
  ASSERT_TRUE(files_.WriteAll(Path("report.log"), bytes));
  EXPECT_EQ(files_.ReadAll(Path("report.log")).value_or("<unread>"), bytes);

  WIN32_FILE_ATTRIBUTE_DATA attributes = {};
  ASSERT_TRUE(::GetFileAttributesExA(Path("report.log").c_str(), GetFileExInfoStandard, &attributes));
  EXPECT_EQ(attributes.nFileSizeLow, bytes.size());
}

TEST_F(FilesWinTest, WritingReplacesALongerFile) {
  ASSERT_TRUE(files_.WriteAll(Path("report.log"), std::string(5000, 'o')));
  ASSERT_TRUE(files_.WriteAll(Path("report.log"), "new"));
  EXPECT_EQ(files_.ReadAll(Path("report.log")).value_or("<unread>"), "new");
  ASSERT_TRUE(files_.WriteAll(Path("report.log"), ""));
  EXPECT_EQ(files_.ReadAll(Path("report.log")).value_or("<unread>"), "");
}

TEST_F(FilesWinTest, LargeTextSurvivesTheRoundTrip) {
  std::string bytes;
  for (int i = 0; bytes.size() < 300000; ++i) bytes += "line " + std::to_string(i) + "\r\n";
  ASSERT_TRUE(files_.WriteAll(Path("report.log"), bytes));
  EXPECT_EQ(files_.ReadAll(Path("report.log")).value_or("<unread>"), bytes);
}

TEST_F(FilesWinTest, UnwritablePathsFail) {
  EXPECT_FALSE(files_.WriteAll(Path("no-such-folder\\report.log"), "x"));
  ASSERT_TRUE(::CreateDirectoryA(Path("a-folder").c_str(), nullptr));
  EXPECT_FALSE(files_.WriteAll(Path("a-folder"), "x"));
}

TEST_F(FilesWinTest, MissingFileReadsAsNothing) {
  EXPECT_FALSE(files_.ReadAll(Path("absent.txt")));
  EXPECT_FALSE(files_.ReadAll(""));
}

// A pipe whose server waits for ever, a folder, a console device and the
// device form of a real file all read as nothing, at once; the long form of
// a drive path reads the file.
TEST_F(FilesWinTest, OnlyRegularFilesOnADriveOrShareAreRead) {
  ASSERT_TRUE(files_.WriteAll(Path("report.log"), "bytes"));
  ASSERT_TRUE(::CreateDirectoryA(Path("a-folder").c_str(), nullptr));
  const std::string pipeName = "\\\\.\\pipe\\diagsnap-files-" + std::to_string(::GetCurrentProcessId());
  HANDLE pipe = ::CreateNamedPipeA(pipeName.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_WAIT,
                                   1, 0, 0, 0, nullptr);
  ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(files_.ReadAll(pipeName));
  ::CloseHandle(pipe);
  EXPECT_FALSE(files_.ReadAll(Path("a-folder")));
  EXPECT_FALSE(files_.ReadAll("CONIN$"));
  EXPECT_FALSE(files_.ReadAll("\\\\.\\" + Path("report.log")));
  EXPECT_EQ(files_.ReadAll("\\\\?\\" + Path("report.log")).value_or("<unread>"), "bytes");
}

// CREATE_NEW never opens what already holds the name.
TEST_F(FilesWinTest, CreateNewLeavesATakenNameAlone) {
  ASSERT_TRUE(files_.CreateNew(Path("report.log"), "first"));
  const platform::Status again = files_.CreateNew(Path("report.log"), "second");
  EXPECT_FALSE(again);
  EXPECT_EQ(again.error(), platform::kErrorFileExists);
  EXPECT_EQ(files_.ReadAll(Path("report.log")).value_or("<unread>"), "first");
  EXPECT_TRUE(files_.Remove(Path("report.log")));
  EXPECT_FALSE(files_.Exists(Path("report.log")));
  EXPECT_FALSE(files_.Remove(Path("report.log")));
}

// A file another handle holds, with no sharing, as a second run writing its
// new log would, is left alone; once it is closed it goes.
TEST_F(FilesWinTest, RemoveUnusedLeavesAHeldFileAlone) {
  ASSERT_TRUE(files_.CreateNew(Path("report.new"), "being written"));
  HANDLE held = ::CreateFileA(Path("report.new").c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const platform::Status whileHeld = files_.RemoveUnused(Path("report.new"));
  ::CloseHandle(held);
  EXPECT_FALSE(whileHeld);
  EXPECT_EQ(whileHeld.error(), platform::kErrorSharingViolation);
  EXPECT_EQ(files_.ReadAll(Path("report.new")).value_or("<unread>"), "being written");
  EXPECT_TRUE(files_.RemoveUnused(Path("report.new")));
  EXPECT_FALSE(files_.Exists(Path("report.new")));
  EXPECT_FALSE(files_.RemoveUnused(Path("report.new")));
}

// CreateNew holds the file alone while it writes, and closes it after.
TEST_F(FilesWinTest, CreateNewLeavesAClosedFileOfItsBytes) {
  ASSERT_TRUE(files_.CreateNew(Path("report.new"), AllBytes()));
  HANDLE alone = ::CreateFileA(Path("report.new").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
  EXPECT_NE(alone, INVALID_HANDLE_VALUE) << "the file was left open";
  if (alone != INVALID_HANDLE_VALUE) ::CloseHandle(alone);
  EXPECT_EQ(files_.ReadAll(Path("report.new")).value_or("<unread>"), AllBytes());
}

// A name past MAX_PATH is refused with a code that tells it from a full disk.
TEST_F(FilesWinTest, ANameTooLongIsRefusedAsSuch) {
  const std::string name = Path("") + std::string(MAX_PATH - folder_.size(), 'n');
  const platform::Status created = files_.CreateNew(name, "x");
  EXPECT_FALSE(created);
  EXPECT_TRUE(created.error() == platform::kErrorPathNotFound ||
              created.error() == platform::kErrorFilenameExcedRange)
      << created.error();
}

TEST_F(FilesWinTest, CurrentDirectoryFollowsTheProcess) {
  char before[MAX_PATH] = {};
  ASSERT_NE(::GetCurrentDirectoryA(MAX_PATH, before), 0u);
  ASSERT_TRUE(::SetCurrentDirectoryA(folder_.c_str()));
  const std::string current = files_.CurrentDirectory(MAX_PATH).value_or("<none>");
  // Exactly the directory's length leaves no room for the NUL.
  const auto tooSmall = files_.CurrentDirectory(static_cast<uint32_t>(folder_.size()));
  const auto fits = files_.CurrentDirectory(static_cast<uint32_t>(folder_.size() + 1));
  ::SetCurrentDirectoryA(before);
  EXPECT_EQ(_stricmp(current.c_str(), folder_.c_str()), 0) << current;
  EXPECT_EQ(tooSmall.error(), platform::kErrorInsufficientBuffer);
  EXPECT_EQ(fits.value_or("<none>"), current);
  EXPECT_EQ(files_.CurrentDirectory(MAX_PATH).value_or("<none>"), std::string(before));
}

}  // namespace

// Files mapped read-only, their facts, and the loader's search folders.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/mapped_files.h"

namespace {

std::string ProgramPath() {
  char path[MAX_PATH] = {};
  ::GetModuleFileNameA(nullptr, path, MAX_PATH);
  return path;
}

TEST(MappedFilesWinTest, MapsTheProgramReadOnly) {
  platform::MappedFiles& files = platform::GetMappedFiles();
  auto mapped = files.MapReadOnly(ProgramPath());
  ASSERT_TRUE(mapped);
  ASSERT_GT((*mapped)->Size(), 1024u);
  EXPECT_EQ((*mapped)->Data()[0], 'M');
  EXPECT_EQ((*mapped)->Data()[1], 'Z');
  const auto facts = files.Facts(ProgramPath());
  ASSERT_TRUE(facts);
  EXPECT_EQ(facts->size, (*mapped)->Size());
  EXPECT_GT(facts->lastWriteTime, 116444736000000000ull);
}

TEST(MappedFilesWinTest, MissingAndEmptyFilesAreNotMapped) {
  platform::MappedFiles& files = platform::GetMappedFiles();
  EXPECT_EQ(files.MapReadOnly("C:\\no\\such\\file.dll").error(),
            static_cast<uint32_t>(ERROR_PATH_NOT_FOUND));
  char temp[MAX_PATH];
  ::GetTempPathA(MAX_PATH, temp);
  const std::string empty = std::string(temp) + "mapped_files_empty.bin";
  HANDLE file = ::CreateFileA(empty.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  ::CloseHandle(file);
  EXPECT_FALSE(files.MapReadOnly(empty));
  EXPECT_TRUE(files.IsFile(empty));
  ::DeleteFileA(empty.c_str());
  EXPECT_FALSE(files.IsFile(temp));  // a folder
}

TEST(MappedFilesWinTest, SearchFoldersStartWithTheProgramAndSystemFolders) {
  const auto folders = platform::GetMappedFiles().LoaderSearchFolders();
  ASSERT_GE(folders.size(), 5u);
  const std::string program = ProgramPath();
  EXPECT_EQ(folders[0], program.substr(0, program.find_last_of('\\')));
  char system[MAX_PATH];
  ::GetSystemDirectoryA(system, MAX_PATH);
  EXPECT_EQ(folders[1], system);
  char windows[MAX_PATH];
  ::GetWindowsDirectoryA(windows, MAX_PATH);
  EXPECT_EQ(folders[2], std::string(windows) + "\\System");
  EXPECT_EQ(folders[3], windows);
  for (const std::string& folder : folders) {
    EXPECT_FALSE(folder.empty());
    EXPECT_NE(folder.back(), '\\');
  }
}

}  // namespace

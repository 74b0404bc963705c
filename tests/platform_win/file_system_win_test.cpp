// File attributes, sizes, times and raw reading in pieces.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/file_system.h"

namespace {

std::string TempPath(const char* name) {
  char folder[MAX_PATH] = {};
  ::GetTempPathA(MAX_PATH, folder);
  return std::string(folder) + name;
}

void Write(const std::string& path, const std::string& bytes) {
  FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
}

TEST(FileSystemWinTest, AttributesSizeAndBytesOfAFile) {
  const std::string path = TempPath("file_system_win_test.bin");
  std::string bytes(40000, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 13);
  Write(path, bytes);
  platform::FileSystem& files = platform::GetFileSystem();

  const platform::Result<uint32_t> attributes = files.Attributes(path);
  ASSERT_TRUE(attributes.ok());
  EXPECT_EQ(*attributes & platform::kFileAttributeDirectory, 0u);
  const platform::Result<platform::FileAttributeData> data = files.AttributeData(path);
  ASSERT_TRUE(data.ok());
  EXPECT_EQ(data->size, bytes.size());
  EXPECT_NE(data->lastWrite.ticks, 0u);

  std::string read;
  {
    platform::Result<std::unique_ptr<platform::FileReader>> reader = files.OpenForReading(path);
    ASSERT_TRUE(reader.ok()) << reader.error();
    uint8_t chunk[16384];
    for (;;) {
      const platform::Result<size_t> got = (*reader)->Read(chunk, sizeof chunk);
      ASSERT_TRUE(got.ok());
      if (*got == 0) break;
      EXPECT_LE(*got, sizeof chunk);
      read.append(reinterpret_cast<const char*>(chunk), *got);
    }
  }
  EXPECT_EQ(read, bytes);
  // Closed again: the file can go.
  EXPECT_TRUE(::DeleteFileA(path.c_str()));
}

TEST(FileSystemWinTest, AFileLockedByAnotherCannotBeOpened) {
  const std::string path = TempPath("file_system_locked.bin");
  Write(path, "locked");
  // Opened without sharing, as a program that guards its file does.
  const HANDLE locked = ::CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                      OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(locked, INVALID_HANDLE_VALUE);
  const auto reader = platform::GetFileSystem().OpenForReading(path);
  EXPECT_FALSE(reader.ok());
  EXPECT_EQ(reader.error(), platform::kErrorSharingViolation);
  // Its attributes can still be read.
  EXPECT_TRUE(platform::GetFileSystem().AttributeData(path).ok());
  ::CloseHandle(locked);
  ::DeleteFileA(path.c_str());
}

TEST(FileSystemWinTest, MissingPathFails) {
  const std::string path = TempPath("no_such_file.bin");
  EXPECT_FALSE(platform::GetFileSystem().Attributes(path).ok());
  EXPECT_FALSE(platform::GetFileSystem().AttributeData(path).ok());
  EXPECT_FALSE(platform::GetFileSystem().OpenForReading(path).ok());
}

TEST(FileSystemWinTest, CalendarTimes) {
  // 2 January 2020 03:04:05 UTC.
  SYSTEMTIME system = {2020, 1, 4, 2, 3, 4, 5, 0};
  FILETIME filetime;
  ASSERT_TRUE(::SystemTimeToFileTime(&system, &filetime));
  const platform::FileTime time{static_cast<uint64_t>(filetime.dwHighDateTime) << 32 |
                                filetime.dwLowDateTime};
  const platform::Result<platform::CalendarTime> utc = platform::GetFileSystem().ToCalendar(time);
  ASSERT_TRUE(utc.ok());
  EXPECT_EQ(utc->year, 2020);
  EXPECT_EQ(utc->month, 1);
  EXPECT_EQ(utc->day, 2);
  EXPECT_EQ(utc->hour, 3);
  EXPECT_EQ(utc->minute, 4);
  EXPECT_EQ(utc->second, 5);
  FILETIME local;
  ASSERT_TRUE(::FileTimeToLocalFileTime(&filetime, &local));
  SYSTEMTIME expected;
  ASSERT_TRUE(::FileTimeToSystemTime(&local, &expected));
  const auto converted = platform::GetFileSystem().ToLocalCalendar(time);
  ASSERT_TRUE(converted.ok());
  EXPECT_EQ(converted->hour, expected.wHour);
  EXPECT_EQ(converted->day, expected.wDay);
}

}  // namespace

// Turning file-system redirection off shows the native system folder to
// this 32-bit program on a 64-bit system, and turning it back on hides it.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/wow64_redirection.h"

namespace {

bool IsWow64() {
  BOOL wow64 = FALSE;
  return ::IsWow64Process(::GetCurrentProcess(), &wow64) && wow64;
}

// A file that lies only in the 32-bit system folder (SysWOW64).
std::string MarkerInSystemFolder() {
  char system[MAX_PATH] = {};
  ::GetSystemDirectoryA(system, MAX_PATH);
  return std::string(system) + "\\wow64_redirection_marker.txt";
}

TEST(Wow64RedirectionWinTest, OffShowsTheNativeFolderUntilReverted) {
  if (!IsWow64()) GTEST_SKIP() << "not a 32-bit program on 64-bit Windows";
  const std::string marker = MarkerInSystemFolder();
  FILE* file = std::fopen(marker.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::fclose(file);
  {
    const auto off = platform::GetWow64Redirection().TurnOff();
    ASSERT_TRUE(off) << off.error();
    // The native folder has no such file.
    EXPECT_EQ(::GetFileAttributesA(marker.c_str()), INVALID_FILE_ATTRIBUTES);
  }
  EXPECT_NE(::GetFileAttributesA(marker.c_str()), INVALID_FILE_ATTRIBUTES);
  ::DeleteFileA(marker.c_str());
}

}  // namespace

// The running program's own path and argument vector.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "common/program_folder.h"
#include "platform/process.h"

using common::ProgramFolder;

namespace {

bool EndsWithNoCase(const std::string& text, const std::string& end) {
  return text.size() >= end.size() &&
         _stricmp(text.c_str() + text.size() - end.size(), end.c_str()) == 0;
}

TEST(ProcessWinTest, ModulePathIsTheFullPathOfThisProgram) {
  const std::string path = platform::GetProcess().ModulePath().value_or("<none>");
  char expected[MAX_PATH] = {};
  ASSERT_NE(::GetModuleFileNameA(nullptr, expected, MAX_PATH), 0u);
  EXPECT_EQ(path, std::string(expected));
  EXPECT_TRUE(EndsWithNoCase(path, "\\platform_win_tests.exe")) << path;
  ASSERT_GE(path.size(), 3u);
  EXPECT_EQ(path.substr(1, 2), ":\\") << path;
  // The log files beside the program are looked for in this folder.
  const std::string folder = ProgramFolder(path);
  EXPECT_EQ(_stricmp((folder + "platform_win_tests.exe").c_str(), path.c_str()), 0) << folder;
}

TEST(ProcessWinTest, FirstWordNamesThisProgram) {
  const auto words = platform::GetProcess().CommandLineWords();
  ASSERT_FALSE(words.empty());
  EXPECT_TRUE(EndsWithNoCase(words[0], "platform_win_tests.exe") ||
              EndsWithNoCase(words[0], "platform_win_tests"))
      << words[0];
}

}  // namespace

// Tool-help snapshots: this program is among the processes, with its path.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/process_snapshots.h"

namespace {

TEST(ProcessSnapshotsWinTest, ThisProgramIsListedWithItsThreadsAndPath) {
  const platform::Result<std::vector<platform::ProcessEntry>> processes =
      platform::GetProcessSnapshots().Processes();
  ASSERT_TRUE(processes.ok()) << processes.error();
  const platform::ProcessEntry* self = nullptr;
  for (const platform::ProcessEntry& entry : *processes) {
    if (entry.processId == ::GetCurrentProcessId()) self = &entry;
  }
  ASSERT_NE(self, nullptr);
  EXPECT_EQ(_stricmp(self->exeFile.c_str(), "platform_win_tests.exe"), 0) << self->exeFile;
  EXPECT_GE(self->threadCount, 1u);

  char expected[MAX_PATH] = {};
  ASSERT_NE(::GetModuleFileNameA(nullptr, expected, MAX_PATH), 0u);
  const platform::Result<std::string> path =
      platform::GetProcessSnapshots().FirstModulePath(::GetCurrentProcessId());
  ASSERT_TRUE(path.ok()) << path.error();
  EXPECT_EQ(_stricmp(path->c_str(), expected), 0) << *path;
}

TEST(ProcessSnapshotsWinTest, AProcessThatDoesNotExistHasNoModules) {
  // Process ids are multiples of four.
  EXPECT_FALSE(platform::GetProcessSnapshots().FirstModulePath(0xFFFFFFF1u).ok());
}

}  // namespace

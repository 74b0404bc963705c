// Looking into this program's own process.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/process_status.h"

namespace {

TEST(ProcessStatusWinTest, OwnProcessShowsItsMemoryObjectsAndFirstModule) {
  platform::Result<std::unique_ptr<platform::OpenedProcess>> process =
      platform::GetProcessStatus().Open(::GetCurrentProcessId());
  ASSERT_TRUE(process.ok()) << process.error();
  const platform::Result<platform::ProcessMemory> memory = (*process)->Memory();
  ASSERT_TRUE(memory.ok()) << memory.error();
  EXPECT_GT(memory->workingSetSize, 0u);
  EXPECT_GE(memory->peakWorkingSetSize, memory->workingSetSize);
  // Wine reports no handles; the call itself works.
  EXPECT_TRUE((*process)->HandleCount().ok());
  (void)(*process)->GuiObjects(platform::kGuiGdiObjects);

  char expected[MAX_PATH] = {};
  ASSERT_NE(::GetModuleFileNameA(nullptr, expected, MAX_PATH), 0u);
  const platform::Result<std::string> name = (*process)->FirstModuleFileName();
  ASSERT_TRUE(name.ok()) << name.error();
  EXPECT_EQ(_stricmp(name->c_str(), expected), 0) << *name;
}

TEST(ProcessStatusWinTest, TheIdListHoldsThisProcessAndKeepsToItsRoom) {
  const platform::Result<std::vector<uint32_t>> ids =
      platform::GetProcessStatus().ProcessIds(1024);
  ASSERT_TRUE(ids.ok()) << ids.error();
  EXPECT_NE(std::find(ids->begin(), ids->end(), ::GetCurrentProcessId()), ids->end());
  const platform::Result<std::vector<uint32_t>> one = platform::GetProcessStatus().ProcessIds(1);
  ASSERT_TRUE(one.ok());
  EXPECT_EQ(one->size(), 1u);
}

TEST(ProcessStatusWinTest, AProcessThatDoesNotExistCannotBeOpened) {
  EXPECT_FALSE(platform::GetProcessStatus().Open(0xFFFFFFF1u).ok());
}

}  // namespace

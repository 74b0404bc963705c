// The memory totals as Windows gives them.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/memory_status.h"
#include "sections/memory/memory_section.h"

using sections::memory::MegabytesRoundedUp;

namespace {

TEST(MemoryStatusWinTest, TotalsMatchTheSystemsAndFreeFitsInTotal) {
  const auto queried = platform::GetMemory().QueryStatus();
  ASSERT_TRUE(queried) << queried.error();
  const platform::MemoryStatus& status = *queried;
  MEMORYSTATUSEX direct = {};
  direct.dwLength = sizeof direct;
  ASSERT_TRUE(::GlobalMemoryStatusEx(&direct));
  EXPECT_EQ(status.totalPhysical, direct.ullTotalPhys);
  EXPECT_GT(status.totalPhysical, 0u);
  EXPECT_LE(status.availablePhysical, status.totalPhysical);
  EXPECT_GT(status.totalPageFile, 0u);
  EXPECT_LE(status.availablePageFile, status.totalPageFile);
}

TEST(MemoryStatusWinTest, SectionShowsTheTotalInWholeMegabytes) {
  MEMORYSTATUSEX direct = {};
  direct.dwLength = sizeof direct;
  ASSERT_TRUE(::GlobalMemoryStatusEx(&direct));
  const std::string total =
      "*** Memory ***\r\nRAM Total: " + std::to_string(MegabytesRoundedUp(direct.ullTotalPhys)) +
      " MB\r\nRAM Free: ";
  EXPECT_EQ(sections::memory::Section().compare(0, total.size(), total), 0) << sections::memory::Section();
}

}  // namespace

#include <windows.h>

#include <gtest/gtest.h>

#include "platform/processors.h"

namespace {

TEST(ProcessorsWinTest, CountAndSse2) {
  platform::Processors& processors = platform::GetProcessors();
  EXPECT_GE(processors.Count(), 1u);
  // Every machine these tests run on has SSE2.
  EXPECT_TRUE(processors.IsFeaturePresent(platform::kPfXmmi64InstructionsAvailable));
}

}  // namespace

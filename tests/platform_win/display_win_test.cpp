#include <windows.h>

#include <gtest/gtest.h>

#include "platform/display.h"

namespace {

TEST(DisplayWinTest, ThePrimaryDisplaysCurrentMode) {
  platform::DisplayMode mode;
  ASSERT_TRUE(platform::GetDisplay().CurrentMode(mode));
  EXPECT_EQ(mode.width, static_cast<uint32_t>(::GetSystemMetrics(SM_CXSCREEN)));
  EXPECT_EQ(mode.height, static_cast<uint32_t>(::GetSystemMetrics(SM_CYSCREEN)));
  EXPECT_GE(mode.bitsPerPixel, 8u);
}

}  // namespace

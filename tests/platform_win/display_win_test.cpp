#include <windows.h>

#include <gtest/gtest.h>

#include "platform/display.h"

namespace {

TEST(DisplayWinTest, ThePrimaryDisplaysCurrentMode) {
  const platform::Result<platform::DisplayMode> mode = platform::GetDisplay().CurrentMode();
  ASSERT_TRUE(mode) << mode.error();
  EXPECT_EQ(mode->width, static_cast<uint32_t>(::GetSystemMetrics(SM_CXSCREEN)));
  EXPECT_EQ(mode->height, static_cast<uint32_t>(::GetSystemMetrics(SM_CYSCREEN)));
  EXPECT_GE(mode->bitsPerPixel, 8u);
}

}  // namespace

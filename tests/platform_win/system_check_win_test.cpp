// Loading a library by file name and calling an argument-less export, on a
// system library whose exports of that shape are known.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/system_check.h"

namespace {

TEST(SystemCheckWinTest, CallsAnArgumentlessExport) {
  const auto library = platform::GetSystemCheck().Load("kernel32.dll");
  ASSERT_NE(library, nullptr);
  EXPECT_EQ(library->Call("GetCurrentProcessId"),
            static_cast<int32_t>(::GetCurrentProcessId()));
  EXPECT_EQ(library->Call("RUR_CheckSystem"), std::nullopt);
}

TEST(SystemCheckWinTest, MissingLibraryIsNotLoaded) {
  EXPECT_EQ(platform::GetSystemCheck().Load("diagsnap-no-such-library.dll"), nullptr);
}

}  // namespace

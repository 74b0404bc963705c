// Expanding environment variables in paths.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/environment.h"

namespace {

TEST(EnvironmentWinTest, ExpandsSystemRootAndKeepsUndefinedNames) {
  char windows[MAX_PATH];
  ::GetWindowsDirectoryA(windows, MAX_PATH);
  const auto expanded = platform::GetEnvironment().ExpandStrings(
      "%SystemRoot%\\system32\\msg.dll;%NO_SUCH_VARIABLE_HERE%\\x.dll");
  ASSERT_TRUE(expanded);
  EXPECT_EQ(*expanded, std::string(windows) + "\\system32\\msg.dll;%NO_SUCH_VARIABLE_HERE%\\x.dll");
}

TEST(EnvironmentWinTest, ALongExpansionIsWhole) {
  ::SetEnvironmentVariableA("DIAGSNAP_LONG_VALUE", std::string(600, 'x').c_str());
  const auto expanded = platform::GetEnvironment().ExpandStrings("a%DIAGSNAP_LONG_VALUE%b");
  ASSERT_TRUE(expanded);
  EXPECT_EQ(*expanded, "a" + std::string(600, 'x') + "b");
}

}  // namespace

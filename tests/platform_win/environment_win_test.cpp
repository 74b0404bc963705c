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

// The first buffer holds 257 characters: expansions that just fit it, fill
// it to the last character (its NUL), and just miss it all come back whole.
// (Windows' ANSI form may need a character more than it reports; Wine's
// does not, so that case itself is not shown here.)
TEST(EnvironmentWinTest, ExpansionsAtTheFirstBuffersEdgeAreWhole) {
  for (size_t length : {size_t{255}, size_t{256}, size_t{257}}) {
    const std::string value(length - 1, 'v');
    ::SetEnvironmentVariableA("DIAGSNAP_EDGE_VALUE", value.c_str());
    const auto expanded = platform::GetEnvironment().ExpandStrings("%DIAGSNAP_EDGE_VALUE%e");
    ASSERT_TRUE(expanded) << length;
    EXPECT_EQ(*expanded, value + "e") << length;
  }
  ::SetEnvironmentVariableA("DIAGSNAP_EDGE_VALUE", nullptr);
}

std::u16string Expected(const std::u16string& text) {
  wchar_t buffer[4096];
  const DWORD length =
      ::ExpandEnvironmentStringsW(reinterpret_cast<const wchar_t*>(text.c_str()), buffer, 4096);
  return std::u16string(reinterpret_cast<const char16_t*>(buffer), length ? length - 1 : 0);
}

TEST(EnvironmentWinTest, WideExpansionKeepsCharactersOutsideTheAnsiCodePage) {
  wchar_t windows[MAX_PATH];
  const UINT length = ::GetWindowsDirectoryW(windows, MAX_PATH);
  const std::u16string text = u"%SystemRoot%\\\u041F\u0440\\m.dll;%NO_SUCH_VARIABLE_HERE%";
  const auto expanded = platform::GetEnvironment().ExpandForUser(text);
  ASSERT_TRUE(expanded) << expanded.error();
  EXPECT_EQ(*expanded, std::u16string(reinterpret_cast<const char16_t*>(windows), length) +
                           u"\\\u041F\u0440\\m.dll;%NO_SUCH_VARIABLE_HERE%");
  EXPECT_EQ(platform::GetEnvironment().ExpandForUser(u"").value_or(u"-"), u"");
}

// The first buffer holds twice the text's characters: a longer expansion
// asks again.
TEST(EnvironmentWinTest, AWideExpansionLongerThanTheFirstBufferIsWhole) {
  const std::u16string text = u"%OS%;%OS%;%OS%";
  const std::u16string expected = Expected(text);
  if (expected.size() + 1 <= text.size() * 2) GTEST_SKIP() << "OS is not set";
  const auto expanded = platform::GetEnvironment().ExpandForUser(text);
  ASSERT_TRUE(expanded) << expanded.error();
  EXPECT_EQ(*expanded, expected);
}

}  // namespace

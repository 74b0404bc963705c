// Expanding environment variables at their full length.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/environment.h"

namespace {

TEST(EnvironmentWinTest, ExpandsKnownNamesAndKeepsUnknownOnes) {
  ASSERT_TRUE(::SetEnvironmentVariableA("DIAGSNAP_TEST_FOLDER", "C:\\Dumps"));
  const platform::Result<std::string> expanded =
      platform::GetEnvironment().Expand("%DIAGSNAP_TEST_FOLDER%\\crash %NO_SUCH_NAME_X%");
  ASSERT_TRUE(expanded.ok());
  EXPECT_EQ(*expanded, "C:\\Dumps\\crash %NO_SUCH_NAME_X%");
}

TEST(EnvironmentWinTest, AnExpansionLongerThanAPathIsGivenWhole) {
  const std::string value(400, 'v');
  ASSERT_TRUE(::SetEnvironmentVariableA("DIAGSNAP_TEST_LONG", value.c_str()));
  const platform::Result<std::string> expanded =
      platform::GetEnvironment().Expand("%DIAGSNAP_TEST_LONG%\\end");
  ASSERT_TRUE(expanded.ok());
  EXPECT_EQ(*expanded, value + "\\end");
}

}  // namespace

// The automatic-updates objects need COM on the thread, and are released
// before it is left.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/windows_update.h"

namespace {

TEST(WindowsUpdateWinTest, ObjectsAreCreatedOnlyWhileComIsEntered) {
  platform::WindowsUpdateAgent& agent = platform::GetWindowsUpdateAgent();
  EXPECT_FALSE(agent.CreateAutomaticUpdates());
  {
    const auto com = agent.EnterComApartment();
    ASSERT_TRUE(com);
    EXPECT_TRUE(agent.CreateAutomaticUpdates());
  }
  EXPECT_FALSE(agent.CreateAutomaticUpdates());
}

TEST(WindowsUpdateWinTest, ResultsReadWhereTheAgentOffersThem) {
  platform::WindowsUpdateAgent& agent = platform::GetWindowsUpdateAgent();
  const auto com = agent.EnterComApartment();
  ASSERT_TRUE(com);
  const auto updates2 = agent.CreateAutomaticUpdates2();
  if (!updates2) GTEST_SKIP() << "this system's agent has no IAutomaticUpdates2";
  const auto results = (*updates2)->Results();
  ASSERT_TRUE(results);
  const platform::UpdateDate search = (*results)->LastSearchSuccessDate();
  if (search && *search) {
    EXPECT_GE((*search)->year, 1900);
    EXPECT_GE((*search)->month, 1);
    EXPECT_LE((*search)->month, 12);
  }
}

}  // namespace

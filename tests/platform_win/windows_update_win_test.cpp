// The automatic-updates objects need COM on the thread, and are released
// before it is left.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/windows_update.h"

namespace {

TEST(WindowsUpdateWinTest, ObjectsAreCreatedOnlyWhileComIsEntered) {
  platform::WindowsUpdateAgent& agent = platform::GetWindowsUpdateAgent();
  EXPECT_EQ(agent.CreateAutomaticUpdates(), nullptr);
  {
    const auto com = agent.EnterComApartment();
    ASSERT_NE(com, nullptr);
    EXPECT_NE(agent.CreateAutomaticUpdates(), nullptr);
  }
  EXPECT_EQ(agent.CreateAutomaticUpdates(), nullptr);
}

TEST(WindowsUpdateWinTest, ResultsReadWhereTheAgentOffersThem) {
  platform::WindowsUpdateAgent& agent = platform::GetWindowsUpdateAgent();
  const auto com = agent.EnterComApartment();
  ASSERT_NE(com, nullptr);
  const auto updates2 = agent.CreateAutomaticUpdates2();
  if (!updates2) GTEST_SKIP() << "this system's agent has no IAutomaticUpdates2";
  const auto results = updates2->Results();
  ASSERT_NE(results, nullptr);
  const platform::UpdateDate search = results->LastSearchSuccessDate();
  if (search.date) {
    EXPECT_GE(search.date->year, 1900);
    EXPECT_GE(search.date->month, 1);
    EXPECT_LE(search.date->month, 12);
  }
}

}  // namespace

// What the environment area promises, on the fake machine and on Windows.
#include <gtest/gtest.h>

#include <string>

#include "contract/environment_stage.h"
#include "contract/machine_stage.h"
#include "platform/environment.h"

namespace {

class EnvironmentContract : public ::testing::Test {
 protected:
  void SetUp() override { stage_ = contract::StageEnvironment(); }
  void TearDown() override { stage_.reset(); }

  std::unique_ptr<contract::EnvironmentStage> stage_;
  platform::Environment& environment_ = platform::GetEnvironment();
};

// ExpandEnvironmentStringsA's buffers are limited to 32K characters: an
// expansion of 32,767 characters (with its NUL, the limit) is given, a longer
// one fails as too large and is never cut short.
TEST_F(EnvironmentContract, TheNarrowExpansionEndsAt32768CharactersWithItsNul) {
  if (contract::RunsUnderWine()) {
    GTEST_SKIP() << "Wine cuts a narrow expansion to 32,766 characters (the bound of its "
                    "counted strings) and reports success";
  }
  const size_t most = platform::kMostExpandedNarrowCharacters - 1;
  stage_->SetVariable("DIAGSNAP_CONTRACT_VALUE", std::string(most - 2, 'v'));
  const platform::Result<std::string> fits = environment_.ExpandStrings("a%DIAGSNAP_CONTRACT_VALUE%b");
  ASSERT_TRUE(fits.ok()) << fits.error();
  EXPECT_EQ(fits->size(), most);
  const platform::Result<std::string> past =
      environment_.ExpandStrings("ab%DIAGSNAP_CONTRACT_VALUE%b");
  ASSERT_FALSE(past.ok());
  EXPECT_EQ(past.error(), platform::kErrorInsufficientBuffer);
}

TEST_F(EnvironmentContract, UndefinedNamesStayAsWritten) {
  stage_->SetVariable("DIAGSNAP_CONTRACT_VALUE", "x");
  EXPECT_EQ(environment_.ExpandStrings("%DIAGSNAP_CONTRACT_NONE%\\%diagsnap_contract_value%")
                .value_or("-"),
            "%DIAGSNAP_CONTRACT_NONE%\\x");
}

}  // namespace

#include "platform/result.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Result, AValueAndAnErrorCodeOfTheSameTypeStayApart) {
  const auto value = platform::Result<uint32_t>::Ok(5);
  ASSERT_TRUE(value);
  EXPECT_EQ(*value, 5u);
  EXPECT_EQ(value.error(), platform::kNoError);

  const auto failure = platform::Result<uint32_t>::Fail(5);
  EXPECT_FALSE(failure);
  EXPECT_EQ(failure.error(), 5u);
  EXPECT_EQ(failure.value_or(7), 7u);
}

TEST(Result, AFailureWithoutCodeStillReadsAsAFailure) {
  EXPECT_FALSE(platform::Result<std::string>::Fail(platform::kNoError));
  EXPECT_NE(platform::Result<std::string>::Fail(platform::kNoError).error(), platform::kNoError);
  EXPECT_FALSE(platform::Status::Fail(platform::kNoError));
  EXPECT_TRUE(platform::Status::Ok());
  EXPECT_EQ(platform::Status::Fail(234).error(), 234u);
}

#ifndef NDEBUG
// Reading the value of a failed call is the caller's fault: a debug build
// stops at it instead of reading what is not there.
TEST(ResultDeathTest, AskingAFailureForItsValueStops) {
  const auto failure = platform::Result<std::string>::Fail(5);
  EXPECT_DEATH((void)failure.value(), "no value");
  EXPECT_DEATH((void)failure->size(), "no value");
  EXPECT_DEATH((void)*failure, "no value");
}
#endif

}  // namespace

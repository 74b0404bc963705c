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

TEST(Result, StatusKeepsItsCode) {
  EXPECT_TRUE(platform::Status::Ok());
  EXPECT_EQ(platform::Status::Fail(234).error(), 234u);
}

TEST(Sized, TheSizeAskedForComesWithTheValueAndWithTheError) {
  const auto value = platform::Sized<std::string>::Ok("abc", 4);
  ASSERT_TRUE(value);
  EXPECT_EQ(*value, "abc");
  EXPECT_EQ(value.needed(), 4u);
  const auto tooSmall = platform::Sized<std::string>::Fail(234, 600);
  EXPECT_FALSE(tooSmall);
  EXPECT_EQ(tooSmall.error(), 234u);
  EXPECT_EQ(tooSmall.needed(), 600u);
}

#ifdef NDEBUG
// A release build that meets a failure without code still reads it as one.
TEST(Result, AFailureWithoutCodeStillReadsAsAFailure) {
  EXPECT_FALSE(platform::Result<std::string>::Fail(platform::kNoError));
  EXPECT_NE(platform::Result<std::string>::Fail(platform::kNoError).error(), platform::kNoError);
  EXPECT_FALSE(platform::Status::Fail(platform::kNoError));
}
#endif

#ifndef NDEBUG
// Reading the value of a failed call is the caller's fault: a debug build
// stops at it instead of reading what is not there.
TEST(ResultDeathTest, AskingAFailureForItsValueStops) {
  const auto failure = platform::Result<std::string>::Fail(5);
  EXPECT_DEATH((void)failure.value(), "no value");
  EXPECT_DEATH((void)failure->size(), "no value");
  EXPECT_DEATH((void)*failure, "no value");
}

// A failure without its code would read as success to the next caller.
TEST(ResultDeathTest, AFailureWithoutCodeStops) {
  EXPECT_DEATH((void)platform::Result<std::string>::Fail(platform::kNoError), "error code");
  EXPECT_DEATH((void)platform::Status::Fail(platform::kNoError), "error code");
  EXPECT_DEATH((void)platform::Sized<std::string>::Fail(platform::kNoError, 0), "error code");
}
#endif

}  // namespace

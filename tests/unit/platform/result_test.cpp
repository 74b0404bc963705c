#include "platform/result.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "platform/device_setup.h"
#include "platform/hresult.h"
#include "platform/simple_mapi.h"

namespace {

// Whether `Fail` of result type R takes an error of type E.
template <typename R, typename E, typename = void>
struct FailTakes : std::false_type {};
template <typename R, typename E>
struct FailTakes<R, E, std::void_t<decltype(R::Fail(std::declval<E>()))>> : std::true_type {};

// Whether an A compares with a B.
template <typename A, typename B, typename = void>
struct Compares : std::false_type {};
template <typename A, typename B>
struct Compares<A, B, std::void_t<decltype(std::declval<A>() == std::declval<B>())>>
    : std::true_type {};

// A configuration-manager result, an HRESULT or a MAPI result never passes
// for a Win32 code, nor one for another: each is refused at compile time.
static_assert(FailTakes<platform::Result<int>, uint32_t>::value);
static_assert(!FailTakes<platform::Result<int>, platform::ConfigRet>::value);
static_assert(!FailTakes<platform::Result<int>, platform::HResult>::value);
static_assert(!FailTakes<platform::Status, platform::HResult>::value);
static_assert(!FailTakes<platform::CmResult<int>, uint32_t>::value);
static_assert(!FailTakes<platform::CmResult<int>, platform::HResult>::value);
static_assert(!FailTakes<platform::ComResult<int>, uint32_t>::value);
static_assert(!FailTakes<platform::ComStatus, platform::ConfigRet>::value);
static_assert(!Compares<uint32_t, platform::ConfigRet>::value);
static_assert(!Compares<uint32_t, platform::HResult>::value);
static_assert(!Compares<uint32_t, platform::MapiResult>::value);
static_assert(!Compares<platform::HResult, platform::ConfigRet>::value);
static_assert(!std::is_convertible_v<platform::MapiResult, unsigned long>);

TEST(Result, EachNumberingKeepsItsOwnCode) {
  const auto node = platform::CmResult<int>::Fail(platform::kCrBufferSmall);
  EXPECT_FALSE(node);
  EXPECT_TRUE(node.error() == platform::kCrBufferSmall);
  EXPECT_TRUE(platform::CmResult<int>::Ok(3).error() == platform::ConfigRet{});
  const auto com = platform::ComStatus::Fail(platform::kEFail);
  EXPECT_FALSE(com);
  EXPECT_TRUE(com.error() == platform::kEFail);
  EXPECT_TRUE(platform::ComStatus::Ok());
}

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
  // An HRESULT of 1 is S_FALSE, a success: such a failure is E_FAIL.
  const auto com = platform::ComStatus::Fail(platform::HResult{});
  EXPECT_FALSE(com);
  EXPECT_TRUE(com.error() == platform::kEFail);
  EXPECT_FALSE(platform::CmResult<int>::Fail(platform::ConfigRet{}));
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
  EXPECT_DEATH((void)platform::ComStatus::Fail(platform::HResult{}), "error code");
  EXPECT_DEATH((void)platform::CmResult<int>::Fail(platform::ConfigRet{}), "error code");
}
#endif

}  // namespace

// A result whose value is itself a number: the value and a failure's code
// stay apart.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/result.h"

namespace {

TEST(ResultTest, AnIntegerValueIsNotTakenForAnErrorCode) {
  const platform::Result<uint32_t> attributes = platform::Result<uint32_t>::Ok(0x10);
  ASSERT_TRUE(attributes.ok());
  EXPECT_EQ(*attributes, 0x10u);
  EXPECT_EQ(attributes.error(), platform::kNoError);

  const platform::Result<uint32_t> zero = platform::Result<uint32_t>::Ok(0);
  ASSERT_TRUE(zero.ok());
  EXPECT_EQ(*zero, 0u);

  const platform::Result<uint32_t> failed = platform::Result<uint32_t>::Fail(2);
  EXPECT_FALSE(failed.ok());
  EXPECT_EQ(failed.error(), 2u);
  EXPECT_EQ(failed.value_or(7), 7u);
}

}  // namespace

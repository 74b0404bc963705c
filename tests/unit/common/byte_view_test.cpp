#include "common/byte_view.h"

#include <gtest/gtest.h>

#include <limits>
#include <type_traits>

namespace {

// A view of a temporary would dangle as soon as it is made.
static_assert(!std::is_constructible<common::ByteView, std::vector<uint8_t>>::value, "");
static_assert(std::is_constructible<common::ByteView, const std::vector<uint8_t>&>::value, "");

const std::vector<uint8_t> kBytes = {0x01, 0x02, 0x03, 0x04, 0x05, 'a', 'b', 0, 'c'};

TEST(ByteView, ReadsLittleEndianIntegersInsideTheBytesOnly) {
  const common::ByteView view(kBytes);
  EXPECT_EQ(view.ReadAt<uint32_t>(0), 0x04030201u);
  EXPECT_EQ(view.ReadAt<uint16_t>(3), 0x0504u);
  EXPECT_EQ(view.ReadAt<int8_t>(8), 'c');
  EXPECT_EQ(view.ReadAt<uint32_t>(6), std::nullopt);  // one byte short
  EXPECT_EQ(view.ReadAt<uint8_t>(9), std::nullopt);
  EXPECT_EQ(view.ReadAt<uint64_t>(std::numeric_limits<size_t>::max() - 2), std::nullopt);
}

TEST(ByteView, SubViewsNeverWrapAround) {
  const common::ByteView view(kBytes);
  ASSERT_TRUE(view.Sub(5, 4));
  EXPECT_EQ(view.Sub(5, 4)->ReadAt<uint8_t>(0), 'a');
  EXPECT_TRUE(view.Sub(9, 0));
  EXPECT_FALSE(view.Sub(9, 1));
  EXPECT_FALSE(view.Sub(1, std::numeric_limits<size_t>::max()));
  EXPECT_FALSE(view.Sub(std::numeric_limits<size_t>::max(), 2));
  EXPECT_FALSE(view.From(10));
}

TEST(ByteView, TextEndsAtItsNulOrAtTheEndOfTheBytes) {
  const common::ByteView view(kBytes);
  EXPECT_EQ(view.TextAt(5), "ab");
  EXPECT_EQ(view.TextAt(8), "c");  // no NUL before the end
  EXPECT_EQ(view.TextAt(9), "");
  EXPECT_EQ(view.TextAt(10), std::nullopt);

  const std::vector<uint8_t> wide = {'x', 0, 'y', 0, 0, 0, 'z', 0, 'w'};
  const common::ByteView wideView(wide);
  EXPECT_EQ(wideView.WideTextAt(0), u"xy");
  EXPECT_EQ(wideView.WideTextAt(6), u"z");  // the odd last byte is no character
  EXPECT_EQ(wideView.WideTextAt(10), std::nullopt);
}

}  // namespace

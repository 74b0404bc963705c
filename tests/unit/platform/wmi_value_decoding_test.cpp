// VARIANT pieces as the Windows side hands them over, turned into values:
// every scalar kind from its bytes, arrays of texts and bytes of every shape,
// and pieces that fall short of what they claim.
#include "platform/wmi_value_decoding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using platform::DecodeWmiVariant;
using platform::WmiArrayBound;
using platform::WmiArrayByteCount;
using platform::WmiArrayElementCount;
using platform::WmiKind;
using platform::WmiValue;
using platform::WmiVariantPieces;

constexpr uint16_t kTextArray = 0x2008;
constexpr uint16_t kByteArray = 0x2011;

WmiVariantPieces Scalar(uint16_t type, std::vector<uint8_t> bytes) {
  WmiVariantPieces pieces;
  pieces.type = type;
  pieces.scalar = std::move(bytes);
  return pieces;
}

WmiVariantPieces Array(uint16_t type, std::vector<WmiArrayBound> bounds, uint32_t elementSize) {
  WmiVariantPieces pieces;
  pieces.type = type;
  pieces.dimensions = static_cast<uint32_t>(bounds.size());
  pieces.bounds = std::move(bounds);
  pieces.elementSize = elementSize;
  pieces.dataRead = true;
  return pieces;
}

struct ScalarCase {
  const char* name;
  uint16_t type;
  std::vector<uint8_t> bytes;  // the VARIANT's eight bytes of data
  WmiKind kind;
  int64_t integer;
};

TEST(WmiValueDecodingTest, IntegerKindsReadOnlyTheirOwnWidthOfTheScalar) {
  const std::vector<uint8_t> high = {0xFE, 0xFF, 0xFF, 0xFF, 0x78, 0x56, 0x34, 0x12};
  const ScalarCase cases[] = {
      {"int16", 2, high, WmiKind::kInt16, -2},
      {"int32", 3, high, WmiKind::kInt32, -2},
      {"boolean true", 11, {0xFF, 0xFF, 1, 2, 3, 4, 5, 6}, WmiKind::kBoolean, -1},
      {"boolean other", 11, {0x01, 0x00, 1, 2, 3, 4, 5, 6}, WmiKind::kBoolean, 1},
      {"byte", 0x11, high, WmiKind::kUInt8, 0xFE},
      {"int64", 0x14, high, WmiKind::kInt64, 0x12345678FFFFFFFELL},
      {"uint", 0x17, high, WmiKind::kUInt, 0xFFFFFFFELL},
  };
  for (const ScalarCase& c : cases) {
    const WmiValue value = DecodeWmiVariant(Scalar(c.type, c.bytes));
    EXPECT_EQ(value.kind, c.kind) << c.name;
    EXPECT_EQ(value.integer, c.integer) << c.name;
  }
}

TEST(WmiValueDecodingTest, RealsFromTheirBytes) {
  // 1.5f and -0.25 as IEEE bytes, little-endian.
  const WmiValue single = DecodeWmiVariant(Scalar(4, {0x00, 0x00, 0xC0, 0x3F, 9, 9, 9, 9}));
  EXPECT_EQ(single.kind, WmiKind::kReal32);
  EXPECT_EQ(single.real, 1.5);
  const WmiValue twice = DecodeWmiVariant(Scalar(5, {0, 0, 0, 0, 0, 0, 0xD0, 0xBF}));
  EXPECT_EQ(twice.kind, WmiKind::kReal64);
  EXPECT_EQ(twice.real, -0.25);
  const WmiValue nan = DecodeWmiVariant(Scalar(4, {0x00, 0x00, 0xC0, 0x7F, 0, 0, 0, 0}));
  EXPECT_TRUE(std::isnan(nan.real));
}

TEST(WmiValueDecodingTest, AScalarShorterThanItsKindIsOther) {
  EXPECT_EQ(DecodeWmiVariant(Scalar(0x14, {1, 2, 3, 4, 5, 6, 7})).kind, WmiKind::kOther);
  EXPECT_EQ(DecodeWmiVariant(Scalar(3, {1, 2, 3})).kind, WmiKind::kOther);
  EXPECT_EQ(DecodeWmiVariant(Scalar(0x11, {})).kind, WmiKind::kOther);
  // Empty and null carry no data.
  EXPECT_EQ(DecodeWmiVariant(Scalar(0, {})).kind, WmiKind::kEmpty);
  EXPECT_EQ(DecodeWmiVariant(Scalar(1, {})).kind, WmiKind::kNull);
}

TEST(WmiValueDecodingTest, TypesWithoutAKindAreOther) {
  // A date, a currency, an object, a reference to text, an array of integers.
  for (uint16_t type : {7, 6, 13, 0x4008, 0x2003, 0x6008, 0x2000, 0xFFFF}) {
    WmiVariantPieces pieces = Scalar(type, {1, 2, 3, 4, 5, 6, 7, 8});
    pieces.text = u"text";
    EXPECT_EQ(DecodeWmiVariant(pieces).kind, WmiKind::kOther) << type;
  }
}

TEST(WmiValueDecodingTest, TextEndsAtItsFirstNul) {
  WmiVariantPieces pieces = Scalar(8, {});
  pieces.text = std::u16string(u"Scanner\0tail", 12);
  EXPECT_EQ(DecodeWmiVariant(pieces).text, u"Scanner");
  pieces.text.clear();
  const WmiValue empty = DecodeWmiVariant(pieces);
  EXPECT_EQ(empty.kind, WmiKind::kText);
  EXPECT_EQ(empty.text, u"");
}

TEST(WmiValueDecodingTest, TextArraysOfOneDimensionWhateverTheirLowerBound) {
  WmiVariantPieces pieces = Array(kTextArray, {{5, 7}}, 4);
  pieces.texts = {u"10.0.0.1", std::u16string(u"fe80::1\0x", 9), u""};
  const WmiValue value = DecodeWmiVariant(pieces);
  EXPECT_EQ(value.kind, WmiKind::kTextArray);
  EXPECT_EQ(value.texts, (std::vector<std::u16string>{u"10.0.0.1", u"fe80::1", u""}));

  // Bounds that describe more elements than were read give those read; an
  // empty array gives none even when elements were handed over.
  pieces.bounds = {{0, 9}};
  EXPECT_EQ(DecodeWmiVariant(pieces).texts.size(), 3u);
  pieces.bounds = {{0, -1}};
  EXPECT_TRUE(DecodeWmiVariant(pieces).texts.empty());
  pieces.bounds = {{std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()}};
  EXPECT_EQ(DecodeWmiVariant(pieces).kind, WmiKind::kTextArray);
  EXPECT_TRUE(DecodeWmiVariant(pieces).texts.empty());
  // Data that could not be accessed: an array with nothing read.
  pieces.bounds = {{0, 1}};
  pieces.dataRead = false;
  EXPECT_EQ(DecodeWmiVariant(pieces).kind, WmiKind::kTextArray);
  EXPECT_TRUE(DecodeWmiVariant(pieces).texts.empty());
}

TEST(WmiValueDecodingTest, ByteArraysOfOneDimension) {
  WmiVariantPieces pieces = Array(kByteArray, {{-2, 1}}, 1);
  pieces.data = {0x00, 0x41, 0xFF, 0x7F};
  WmiValue value = DecodeWmiVariant(pieces);
  EXPECT_EQ(value.kind, WmiKind::kByteArray);
  EXPECT_EQ(value.bytes, (std::vector<uint8_t>{0x00, 0x41, 0xFF, 0x7F}));

  // Fewer bytes than the bounds say: those there are.
  pieces.bounds = {{0, 99}};
  EXPECT_EQ(DecodeWmiVariant(pieces).bytes.size(), 4u);
  // An empty array needs no data.
  pieces.bounds = {{1, 0}};
  pieces.dataRead = false;
  value = DecodeWmiVariant(pieces);
  EXPECT_EQ(value.kind, WmiKind::kByteArray);
  EXPECT_TRUE(value.bytes.empty());
  // Elements there whose data cannot be accessed.
  pieces.bounds = {{0, 3}};
  EXPECT_EQ(DecodeWmiVariant(pieces).kind, WmiKind::kOther);
}

TEST(WmiValueDecodingTest, ArraysOfAnyOtherShapeAreOther) {
  struct Shape {
    const char* name;
    uint32_t dimensions;
    std::vector<WmiArrayBound> bounds;
    uint32_t elementSize;
  };
  const Shape shapes[] = {
      {"no dimension", 0, {}, 1},
      {"two dimensions", 2, {{0, 1}, {0, 1}}, 1},
      {"bounds missing", 1, {}, 1},
      {"more bounds than dimensions", 1, {{0, 1}, {0, 1}}, 1},
      {"elements of two bytes", 1, {{0, 1}}, 2},
      {"elements of no bytes", 1, {{0, 1}}, 0},
  };
  for (const Shape& shape : shapes) {
    WmiVariantPieces pieces = Array(kByteArray, shape.bounds, shape.elementSize);
    pieces.dimensions = shape.dimensions;
    pieces.data = {1, 2, 3, 4};
    EXPECT_EQ(DecodeWmiVariant(pieces).kind, WmiKind::kOther) << shape.name;
    if (shape.elementSize != 1) continue;
    pieces.type = kTextArray;
    pieces.texts = {u"a", u"b"};
    EXPECT_EQ(DecodeWmiVariant(pieces).kind, WmiKind::kOther) << shape.name;
  }
}

TEST(WmiValueDecodingTest, ElementAndByteCountsOfEveryShape) {
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  WmiVariantPieces pieces = Array(kByteArray, {}, 4);
  EXPECT_EQ(WmiArrayElementCount(pieces), 0u);
  pieces = Array(kByteArray, {{1, 3}, {-1, 0}}, 4);
  EXPECT_EQ(WmiArrayElementCount(pieces), 6u);
  EXPECT_EQ(WmiArrayByteCount(pieces), 24u);
  // One empty dimension empties the array.
  pieces = Array(kByteArray, {{kMin, kMax}, {3, 2}}, 4);
  EXPECT_EQ(WmiArrayElementCount(pieces), 0u);
  // The whole range of a dimension, twice: 2^64 elements, no count.
  pieces = Array(kByteArray, {{kMin, kMax}, {kMin, kMax}, {0, 1}}, 1);
  EXPECT_EQ(WmiArrayElementCount(pieces), std::nullopt);
  pieces = Array(kByteArray, {{kMin, kMax}, {kMin, kMax}}, 1);
  EXPECT_EQ(WmiArrayElementCount(pieces), std::nullopt);
  pieces = Array(kByteArray, {{kMin, kMax}}, 1);
  EXPECT_EQ(WmiArrayElementCount(pieces), uint64_t{1} << 32);
  // Bytes beyond what memory can hold.
  pieces = Array(kByteArray, {{kMin, kMax}, {kMin, kMax / 2}}, 8);
  EXPECT_EQ(WmiArrayByteCount(pieces), std::nullopt);
  // Bounds that do not match the dimensions.
  pieces = Array(kByteArray, {{0, 1}}, 1);
  pieces.dimensions = 2;
  EXPECT_EQ(WmiArrayElementCount(pieces), std::nullopt);
  EXPECT_EQ(WmiArrayByteCount(pieces), std::nullopt);
}

}  // namespace

// VARIANTs and SAFEARRAYs built by the system's own automation library, taken
// apart for the portable decoding and decoded: the shapes WMI hands over and
// those it does not.
#include <windows.h>
#include <oleauto.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/wmi_value_decoding.h"
#include "platform/win/scoped_com.h"
#include "platform/win/wmi_variant_pieces_win.h"

namespace {

using platform::DecodeWmiVariant;
using platform::WmiKind;
using platform::WmiValue;
using platform::WmiVariantPieces;
using platform::win::PiecesOf;
using platform::win::ScopedVariant;

// An array of `type` with the bounds given, first dimension first, owned by
// the variant.
SAFEARRAY* Array(ScopedVariant& variant, VARTYPE type, std::vector<SAFEARRAYBOUND> bounds) {
  SAFEARRAY* array =
      ::SafeArrayCreate(type, static_cast<UINT>(bounds.size()), bounds.data());
  variant.value.vt = static_cast<VARTYPE>(VT_ARRAY | type);
  variant.value.parray = array;
  return array;
}

void PutText(SAFEARRAY* array, LONG index, const wchar_t* text, UINT length) {
  BSTR element = text ? ::SysAllocStringLen(text, length) : nullptr;
  ASSERT_HRESULT_SUCCEEDED(::SafeArrayPutElement(array, &index, element));
  ::SysFreeString(element);
}

TEST(WmiVariantPiecesWinTest, ScalarsFromTheirMember) {
  ScopedVariant variant;
  variant.value.vt = VT_I4;
  variant.value.lVal = -7;
  EXPECT_EQ(DecodeWmiVariant(PiecesOf(variant.value)).integer, -7);
  variant.value.vt = VT_BOOL;
  variant.value.boolVal = VARIANT_TRUE;
  EXPECT_EQ(DecodeWmiVariant(PiecesOf(variant.value)).integer, -1);
  variant.value.vt = VT_I8;
  variant.value.llVal = 0x123456789ALL;
  EXPECT_EQ(DecodeWmiVariant(PiecesOf(variant.value)).integer, 0x123456789ALL);
  variant.value.vt = VT_R8;
  variant.value.dblVal = 2.5;
  const WmiValue real = DecodeWmiVariant(PiecesOf(variant.value));
  EXPECT_EQ(real.kind, WmiKind::kReal64);
  EXPECT_EQ(real.real, 2.5);
  variant.value.vt = VT_DATE;
  EXPECT_EQ(DecodeWmiVariant(PiecesOf(variant.value)).kind, WmiKind::kOther);
}

TEST(WmiVariantPiecesWinTest, TextKeepsItsStoredCharactersUntilDecoded) {
  ScopedVariant variant;
  variant.value.vt = VT_BSTR;
  variant.value.bstrVal = ::SysAllocStringLen(L"ab\0cd", 5);
  const WmiVariantPieces pieces = PiecesOf(variant.value);
  EXPECT_EQ(pieces.text, std::u16string(u"ab\0cd", 5));
  EXPECT_EQ(DecodeWmiVariant(pieces).text, u"ab");
}

TEST(WmiVariantPiecesWinTest, TextArrayWithALowerBoundOfFive) {
  ScopedVariant variant;
  SAFEARRAY* array = Array(variant, VT_BSTR, {{3, 5}});
  ASSERT_NE(array, nullptr);
  PutText(array, 5, L"10.0.0.1", 8);
  PutText(array, 6, nullptr, 0);
  PutText(array, 7, L"fe80::1\0x", 9);
  const WmiVariantPieces pieces = PiecesOf(variant.value);
  EXPECT_EQ(pieces.dimensions, 1u);
  ASSERT_EQ(pieces.bounds.size(), 1u);
  EXPECT_EQ(pieces.bounds[0].lower, 5);
  EXPECT_EQ(pieces.bounds[0].upper, 7);
  const WmiValue value = DecodeWmiVariant(pieces);
  EXPECT_EQ(value.kind, WmiKind::kTextArray);
  EXPECT_EQ(value.texts, (std::vector<std::u16string>{u"10.0.0.1", u"", u"fe80::1"}));
}

TEST(WmiVariantPiecesWinTest, ByteArraysEmptyAndFull) {
  ScopedVariant empty;
  ASSERT_NE(Array(empty, VT_UI1, {{0, 0}}), nullptr);
  WmiValue value = DecodeWmiVariant(PiecesOf(empty.value));
  EXPECT_EQ(value.kind, WmiKind::kByteArray);
  EXPECT_TRUE(value.bytes.empty());

  ScopedVariant full;
  SAFEARRAY* array = Array(full, VT_UI1, {{4, -1}});
  ASSERT_NE(array, nullptr);
  for (LONG index = -1; index < 3; ++index) {
    BYTE byte = static_cast<BYTE>(0x40 + index);
    ASSERT_HRESULT_SUCCEEDED(::SafeArrayPutElement(array, &index, &byte));
  }
  value = DecodeWmiVariant(PiecesOf(full.value));
  EXPECT_EQ(value.kind, WmiKind::kByteArray);
  EXPECT_EQ(value.bytes, (std::vector<uint8_t>{0x3F, 0x40, 0x41, 0x42}));
}

TEST(WmiVariantPiecesWinTest, ArraysOfTwoDimensionsOrOtherElementsAreOther) {
  ScopedVariant square;
  ASSERT_NE(Array(square, VT_UI1, {{2, 1}, {3, -1}}), nullptr);
  const WmiVariantPieces pieces = PiecesOf(square.value);
  EXPECT_EQ(pieces.dimensions, 2u);
  ASSERT_EQ(pieces.bounds.size(), 2u);
  // The first dimension as the array was made with it.
  EXPECT_EQ(pieces.bounds[0].lower, 1);
  EXPECT_EQ(pieces.bounds[0].upper, 2);
  EXPECT_EQ(pieces.bounds[1].lower, -1);
  EXPECT_EQ(pieces.bounds[1].upper, 1);
  EXPECT_EQ(pieces.data.size(), 6u);
  EXPECT_EQ(DecodeWmiVariant(pieces).kind, WmiKind::kOther);

  ScopedVariant texts;
  ASSERT_NE(Array(texts, VT_BSTR, {{2, 0}, {2, 0}}), nullptr);
  const WmiVariantPieces textPieces = PiecesOf(texts.value);
  EXPECT_EQ(textPieces.texts.size(), 4u);
  EXPECT_EQ(DecodeWmiVariant(textPieces).kind, WmiKind::kOther);

  ScopedVariant integers;
  ASSERT_NE(Array(integers, VT_I4, {{3, 0}}), nullptr);
  const WmiVariantPieces integerPieces = PiecesOf(integers.value);
  EXPECT_EQ(integerPieces.elementSize, 4u);
  EXPECT_EQ(integerPieces.data.size(), 12u);
  EXPECT_EQ(DecodeWmiVariant(integerPieces).kind, WmiKind::kOther);
}

}  // namespace

#include <windows.h>

#include <gtest/gtest.h>

#include "platform/code_page.h"

namespace {

TEST(CodePageWinTest, ConvertsToTheAnsiCodePage) {
  platform::CodePage& codePage = platform::GetCodePage();
  const platform::Result<std::string> empty = codePage.FromUtf16(u"");
  ASSERT_TRUE(empty) << empty.error();
  EXPECT_EQ(*empty, "");
  const platform::Result<std::string> ascii = codePage.FromUtf16(u"PCI\\VEN_8086 ; USB");
  ASSERT_TRUE(ascii) << ascii.error();
  EXPECT_EQ(*ascii, "PCI\\VEN_8086 ; USB");
  if (::GetACP() == 1252) {
    const platform::Result<std::string> latin = codePage.FromUtf16(u"caf\u00e9 \u20ac");
    ASSERT_TRUE(latin) << latin.error();
    EXPECT_EQ(*latin, "caf\xe9 \x80");
  }
  EXPECT_FALSE(codePage.IsLeadByte('A'));
  EXPECT_EQ(codePage.IsLeadByte(0x81), ::IsDBCSLeadByte(0x81) != FALSE);
}

TEST(CodePageWinTest, ConvertsFromTheAnsiCodePage) {
  platform::CodePage& codePage = platform::GetCodePage();
  const platform::Result<std::u16string> empty = codePage.ToUtf16("");
  ASSERT_TRUE(empty) << empty.error();
  EXPECT_EQ(*empty, u"");
  const platform::Result<std::u16string> ascii = codePage.ToUtf16("PCI\\VEN_8086 ; USB");
  ASSERT_TRUE(ascii) << ascii.error();
  EXPECT_EQ(*ascii, u"PCI\\VEN_8086 ; USB");
  if (::GetACP() == 1252) {
    const platform::Result<std::u16string> latin = codePage.ToUtf16("caf\xe9 \x80");
    ASSERT_TRUE(latin) << latin.error();
    EXPECT_EQ(*latin, u"caf\u00e9 \u20ac");
  }
}

}  // namespace

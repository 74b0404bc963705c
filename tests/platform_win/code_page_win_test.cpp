#include <windows.h>

#include <gtest/gtest.h>

#include "platform/code_page.h"

namespace {

TEST(CodePageWinTest, ConvertsToTheAnsiCodePage) {
  platform::CodePage& codePage = platform::GetCodePage();
  std::string narrow = "stale";
  EXPECT_TRUE(codePage.FromUtf16(u"", narrow));
  EXPECT_EQ(narrow, "");
  EXPECT_TRUE(codePage.FromUtf16(u"PCI\\VEN_8086 ; USB", narrow));
  EXPECT_EQ(narrow, "PCI\\VEN_8086 ; USB");
  if (::GetACP() == 1252) {
    EXPECT_TRUE(codePage.FromUtf16(u"caf\u00e9 \u20ac", narrow));
    EXPECT_EQ(narrow, "caf\xe9 \x80");
  }
  EXPECT_FALSE(codePage.IsLeadByte('A'));
  EXPECT_EQ(codePage.IsLeadByte(0x81), ::IsDBCSLeadByte(0x81) != FALSE);
}

TEST(CodePageWinTest, ConvertsFromTheAnsiCodePage) {
  platform::CodePage& codePage = platform::GetCodePage();
  std::u16string wide = u"stale";
  EXPECT_TRUE(codePage.ToUtf16("", wide));
  EXPECT_EQ(wide, u"");
  EXPECT_TRUE(codePage.ToUtf16("PCI\\VEN_8086 ; USB", wide));
  EXPECT_EQ(wide, u"PCI\\VEN_8086 ; USB");
  if (::GetACP() == 1252) {
    EXPECT_TRUE(codePage.ToUtf16("caf\xe9 \x80", wide));
    EXPECT_EQ(wide, u"caf\u00e9 \u20ac");
  }
}

}  // namespace

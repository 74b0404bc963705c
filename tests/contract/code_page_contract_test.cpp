// What the ANSI code page gives, on the fake machine and on Windows, where
// the product PCs' code page 1252 parts from Latin-1: 0x80 to 0x9F.
#include <gtest/gtest.h>

#include <string>

#include "contract/machine_stage.h"
#include "platform/code_page.h"

namespace {

class CodePageContract : public ::testing::Test {
 protected:
  void SetUp() override {
    contract::FreshMachine();
    if (!contract::AnsiCodePageIs1252()) GTEST_SKIP() << "the system's ANSI code page is not 1252";
  }
  platform::CodePage& codePage_ = platform::GetCodePage();
};

TEST_F(CodePageContract, TheBytes80To9FAreNoControlCharacters) {
  const std::string bytes = "\x80\x85\x8A\x91\x92\x93\x94\x96\x97\x99\x9F";
  const std::u16string wide = u"\u20AC\u2026\u0160\u2018\u2019\u201C\u201D\u2013\u2014\u2122\u0178";
  const platform::Result<std::u16string> decoded = codePage_.ToUtf16(bytes);
  ASSERT_TRUE(decoded) << decoded.error();
  EXPECT_EQ(*decoded, wide);
  const platform::Result<std::string> encoded = codePage_.FromUtf16(wide);
  ASSERT_TRUE(encoded) << encoded.error();
  EXPECT_EQ(*encoded, bytes);
}

TEST_F(CodePageContract, Latin1AboveA0IsTheSameAndOthersBecomeTheDefaultCharacter) {
  const platform::Result<std::u16string> decoded = codePage_.ToUtf16("caf\xe9 \xa0\xff");
  ASSERT_TRUE(decoded) << decoded.error();
  EXPECT_EQ(*decoded, u"caf\u00e9 \u00a0\u00ff");
  const platform::Result<std::string> lacking = codePage_.FromUtf16(u"a\u3042b");
  ASSERT_TRUE(lacking) << lacking.error();
  EXPECT_EQ(*lacking, "a?b");
  EXPECT_FALSE(codePage_.IsLeadByte(0x81));
}

}  // namespace

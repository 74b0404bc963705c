#include "sections/wmi/trim_value.h"

#include "machines/machine_fixture.h"
#include "platform/fake/fake_code_page.h"

using sections::wmi::TrimValue;

namespace {

class TrimValueTest : public MachineTest {};

TEST_F(TrimValueTest, RemovesWhiteSpaceAtBothEndsOnly) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {" \t\r\n\v\f", ""},
      {"   Intel(R) Core(TM) i5; 3000 MHz; ", "Intel(R) Core(TM) i5; 3000 MHz;"},
      {"a;  \r\n", "a;"},
      {"\r\n \t\t\tfirst  \r\n \t\t\tlast  ", "first  \r\n \t\t\tlast"},
      {"x", "x"},
      {"\xA0x\xA0", "\xA0x\xA0"},  // a no-break space is not white space
  };
  for (const auto& c : cases) EXPECT_EQ(TrimValue(c.first), c.second) << c.first;
}

TEST_F(TrimValueTest, ATrailByteIsNeverTakenForWhiteSpace) {
  // A double-byte code page whose lead bytes take any byte after them.
  for (int b = 0x81; b <= 0xFE; ++b) fake::CodePage().leadBytes.insert(static_cast<uint8_t>(b));
  EXPECT_EQ(TrimValue("  \x81\x20  "), "\x81\x20");
  EXPECT_EQ(TrimValue("\t\x95\x5C\x81\x09\r\n"), "\x95\x5C\x81\x09");
  // A lone lead byte at the end is one character of its own.
  EXPECT_EQ(TrimValue(" a\x81"), "a\x81");
  // Without the double-byte code page the same bytes end in white space.
  fake::CodePage().leadBytes.clear();
  EXPECT_EQ(TrimValue("  \x81\x20  "), "\x81");
}

}  // namespace

#include "platform/fake/fake_code_page.h"

#include "platform/fake/fake_reset.h"

namespace fake {
namespace {
const ResetRegistration kReset([] { CodePage() = FakeCodePage(); });

// Code page 1252 from 0x80 to 0x9F, where it differs from Latin-1; the five
// bytes it leaves undefined stand for the control characters of their value.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t FromCp1252(uint8_t byte) {
  return byte >= 0x80 && byte <= 0x9F ? kCp1252High[byte - 0x80] : static_cast<char16_t>(byte);
}

// The byte of `unit` in code page 1252; '?', the default character, when it
// has none.
char ToCp1252(char16_t unit) {
  if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) return static_cast<char>(unit);
  for (size_t at = 0; at < 32; ++at)
    if (kCp1252High[at] == unit) return static_cast<char>(0x80 + at);
  return '?';
}

}  // namespace

platform::Result<std::string> FakeCodePage::FromUtf16(const std::u16string& text) {
  std::string converted;
  for (char16_t unit : text) {
    if (unconvertible.count(unit))
      return platform::Result<std::string>::Fail(platform::kErrorNoUnicodeTranslation);
    const auto found = characters.find(unit);
    if (found != characters.end())
      converted += found->second;
    else
      converted += ToCp1252(unit);
  }
  return platform::Result<std::string>::Ok(std::move(converted));
}

platform::Result<std::u16string> FakeCodePage::ToUtf16(const std::string& narrow) {
  std::u16string converted;
  for (size_t at = 0; at < narrow.size();) {
    const uint8_t byte = static_cast<uint8_t>(narrow[at]);
    if (undecodable.count(byte))
      return platform::Result<std::u16string>::Fail(platform::kErrorNoUnicodeTranslation);
    const size_t length = leadBytes.count(byte) && at + 1 < narrow.size() ? 2 : 1;
    const std::string sequence = narrow.substr(at, length);
    at += length;
    char16_t unit = length == 1 ? FromCp1252(byte) : u'?';
    for (const auto& [character, bytes] : characters) {
      if (bytes == sequence) unit = character;
    }
    converted.push_back(unit);
  }
  return platform::Result<std::u16string>::Ok(std::move(converted));
}

FakeCodePage& CodePage() {
  static FakeCodePage codePage;
  return codePage;
}

}  // namespace fake

platform::CodePage& platform::GetCodePage() { return fake::CodePage(); }

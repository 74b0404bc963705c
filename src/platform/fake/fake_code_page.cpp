#include "platform/fake/fake_code_page.h"

#include "platform/fake/fake_reset.h"
#include "platform/fake/fault_point.h"

namespace fake {
namespace {
const ResetRegistration kReset([] { CodePage() = FakeCodePage(); });
}  // namespace

platform::Result<std::string> FakeCodePage::FromUtf16(const std::u16string& text) {
  if (CallFails("code_page.FromUtf16"))
    return platform::Result<std::string>::Fail(platform::kErrorNoUnicodeTranslation);
  std::string converted;
  for (char16_t unit : text) {
    if (unconvertible.count(unit))
      return platform::Result<std::string>::Fail(platform::kErrorNoUnicodeTranslation);
    const auto found = characters.find(unit);
    if (found != characters.end())
      converted += found->second;
    else
      converted += unit <= 0xFF ? static_cast<char>(unit) : '?';
  }
  return platform::Result<std::string>::Ok(std::move(converted));
}

platform::Result<std::u16string> FakeCodePage::ToUtf16(const std::string& narrow) {
  if (CallFails("code_page.ToUtf16"))
    return platform::Result<std::u16string>::Fail(platform::kErrorNoUnicodeTranslation);
  std::u16string converted;
  for (size_t at = 0; at < narrow.size();) {
    const uint8_t byte = static_cast<uint8_t>(narrow[at]);
    if (undecodable.count(byte))
      return platform::Result<std::u16string>::Fail(platform::kErrorNoUnicodeTranslation);
    const size_t length = leadBytes.count(byte) && at + 1 < narrow.size() ? 2 : 1;
    const std::string sequence = narrow.substr(at, length);
    at += length;
    char16_t unit = length == 1 ? static_cast<char16_t>(byte) : u'?';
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

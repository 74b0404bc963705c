#include "platform/fake/fake_code_page.h"

#include "platform/fake/fake_reset.h"

namespace fake {
namespace {
const ResetRegistration kReset([] { CodePage() = FakeCodePage(); });
}  // namespace

bool FakeCodePage::FromUtf16(const std::u16string& text, std::string& narrow) {
  std::string converted;
  for (char16_t unit : text) {
    if (unconvertible.count(unit)) return false;
    const auto found = characters.find(unit);
    if (found != characters.end())
      converted += found->second;
    else
      converted += unit <= 0xFF ? static_cast<char>(unit) : '?';
  }
  narrow = std::move(converted);
  return true;
}

FakeCodePage& CodePage() {
  static FakeCodePage codePage;
  return codePage;
}

}  // namespace fake

platform::CodePage& platform::GetCodePage() { return fake::CodePage(); }

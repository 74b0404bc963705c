#include <windows.h>

#include "platform/code_page.h"

namespace platform {
namespace {

class WinCodePage : public CodePage {
 public:
  bool FromUtf16(const std::u16string& text, std::string& narrow) override {
    if (text.empty()) {
      narrow.clear();
      return true;
    }
    const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
    const int length = static_cast<int>(text.size());
    const int size = ::WideCharToMultiByte(CP_ACP, 0, wide, length, nullptr, 0, nullptr, nullptr);
    if (size <= 0) return false;
    std::string converted(static_cast<size_t>(size), '\0');
    if (::WideCharToMultiByte(CP_ACP, 0, wide, length, &converted[0], size, nullptr, nullptr) !=
        size)
      return false;
    narrow = std::move(converted);
    return true;
  }

  bool ToUtf16(const std::string& narrow, std::u16string& text) override {
    if (narrow.empty()) {
      text.clear();
      return true;
    }
    const int length = static_cast<int>(narrow.size());
    const int size = ::MultiByteToWideChar(CP_ACP, 0, narrow.data(), length, nullptr, 0);
    if (size <= 0) return false;
    std::u16string converted(static_cast<size_t>(size), u'\0');
    if (::MultiByteToWideChar(CP_ACP, 0, narrow.data(), length,
                              reinterpret_cast<wchar_t*>(&converted[0]), size) != size)
      return false;
    text = std::move(converted);
    return true;
  }

  bool IsLeadByte(uint8_t byte) override { return ::IsDBCSLeadByte(byte) != FALSE; }
};

}  // namespace

CodePage& GetCodePage() {
  static WinCodePage codePage;
  return codePage;
}

}  // namespace platform

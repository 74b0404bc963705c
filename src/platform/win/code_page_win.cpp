#include <windows.h>

#include "platform/code_page.h"
#include "platform/win/last_error.h"

namespace platform {
namespace {

// The code of a conversion that wrote `written` units where `size` were due.
uint32_t ConversionError(int written) {
  return written == 0 ? win::LastError() : static_cast<uint32_t>(ERROR_INVALID_DATA);
}

class WinCodePage : public CodePage {
 public:
  Result<std::string> FromUtf16(const std::u16string& text) override {
    if (text.empty()) return Result<std::string>::Ok(std::string());
    const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
    const int length = static_cast<int>(text.size());
    const int size = ::WideCharToMultiByte(CP_ACP, 0, wide, length, nullptr, 0, nullptr, nullptr);
    if (size <= 0) return Result<std::string>::Fail(win::LastError());
    std::string converted(static_cast<size_t>(size), '\0');
    const int written =
        ::WideCharToMultiByte(CP_ACP, 0, wide, length, &converted[0], size, nullptr, nullptr);
    if (written != size) return Result<std::string>::Fail(ConversionError(written));
    return Result<std::string>::Ok(std::move(converted));
  }

  Result<std::u16string> ToUtf16(const std::string& narrow) override {
    if (narrow.empty()) return Result<std::u16string>::Ok(std::u16string());
    const int length = static_cast<int>(narrow.size());
    const int size = ::MultiByteToWideChar(CP_ACP, 0, narrow.data(), length, nullptr, 0);
    if (size <= 0) return Result<std::u16string>::Fail(win::LastError());
    std::u16string converted(static_cast<size_t>(size), u'\0');
    const int written = ::MultiByteToWideChar(CP_ACP, 0, narrow.data(), length,
                                              reinterpret_cast<wchar_t*>(&converted[0]), size);
    if (written != size) return Result<std::u16string>::Fail(ConversionError(written));
    return Result<std::u16string>::Ok(std::move(converted));
  }

  bool IsLeadByte(uint8_t byte) override { return ::IsDBCSLeadByte(byte) != FALSE; }
};

}  // namespace

CodePage& GetCodePage() {
  static WinCodePage codePage;
  return codePage;
}

}  // namespace platform

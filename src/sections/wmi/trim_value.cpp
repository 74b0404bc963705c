#include "sections/wmi/trim_value.h"

#include <cstdint>

#include "platform/code_page.h"

namespace sections::wmi {

namespace {

bool IsWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

std::string TrimValue(const std::string& text) {
  platform::CodePage& codePage = platform::GetCodePage();
  size_t first = std::string::npos;
  size_t end = 0;
  for (size_t at = 0; at < text.size();) {
    const bool pair =
        at + 1 < text.size() && codePage.IsLeadByte(static_cast<uint8_t>(text[at]));
    const size_t width = pair ? 2 : 1;
    if (pair || !IsWhiteSpace(text[at])) {
      if (first == std::string::npos) first = at;
      end = at + width;
    }
    at += width;
  }
  return first == std::string::npos ? std::string() : text.substr(first, end - first);
}

}  // namespace sections::wmi

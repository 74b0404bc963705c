// The system's ANSI code page: WideCharToMultiByte and MultiByteToWideChar
// with CP_ACP, IsDBCSLeadByte.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

class CodePage {
 public:
  virtual ~CodePage() = default;
  // The UTF-16 text in the ANSI code page; false when the conversion fails.
  virtual bool FromUtf16(const std::u16string& text, std::string& narrow) = 0;
  // The ANSI text in UTF-16; false when the conversion fails.
  virtual bool ToUtf16(const std::string& narrow, std::u16string& text) = 0;
  // Whether the byte starts a double-byte character in the ANSI code page.
  virtual bool IsLeadByte(uint8_t byte) = 0;
};

CodePage& GetCodePage();

}  // namespace platform

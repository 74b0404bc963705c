// The system's ANSI code page: WideCharToMultiByte and MultiByteToWideChar
// with CP_ACP, IsDBCSLeadByte.
#pragma once

#include <cstdint>
#include <string>

#include "platform/result.h"
#include "platform/win32_errors.h"

namespace platform {

class CodePage {
 public:
  virtual ~CodePage() = default;
  // The UTF-16 text in the ANSI code page, or the GetLastError code of the
  // conversion.
  virtual Result<std::string> FromUtf16(const std::u16string& text) = 0;
  // The ANSI text in UTF-16, or the GetLastError code of the conversion.
  virtual Result<std::u16string> ToUtf16(const std::string& narrow) = 0;
  // Whether the byte starts a double-byte character in the ANSI code page.
  virtual bool IsLeadByte(uint8_t byte) = 0;
};

CodePage& GetCodePage();

}  // namespace platform

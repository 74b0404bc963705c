// Narrow text in the system code page to UTF-16 (MultiByteToWideChar, CP_ACP).
#pragma once

#include <windows.h>

#include <string>

namespace platform::win {

inline std::wstring WideFromAnsi(const std::string& text) {
  if (text.empty()) return std::wstring();
  const int length = static_cast<int>(text.size());
  const int wide = ::MultiByteToWideChar(CP_ACP, 0, text.data(), length, nullptr, 0);
  if (wide <= 0) return std::wstring();
  std::wstring result(static_cast<size_t>(wide), L'\0');
  ::MultiByteToWideChar(CP_ACP, 0, text.data(), length, &result[0], wide);
  return result;
}

}  // namespace platform::win

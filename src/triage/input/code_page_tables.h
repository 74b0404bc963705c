// Single-byte ANSI code pages: the characters of bytes 0x80 to 0xFF.
#pragma once

#include <array>
#include <cstdint>

namespace triage {

struct CodePageTable {
  int codePage;
  std::array<char16_t, 128> high;  // bytes 0x80 to 0xFF
};

const std::array<CodePageTable, 9>& CodePageTables();

}  // namespace triage

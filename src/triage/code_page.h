// Reports are written in the writing PC's ANSI code page; JSON wants UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "triage/code_page_tables.h"

namespace triage {

constexpr int kDefaultCodePage = 1252;
constexpr int kUtf8CodePage = 65001;

class CodePage {
 public:
  // Nothing for a code page this program has no table for.
  static std::optional<CodePage> Find(int codePage);

  // Undefined bytes (and, for UTF-8, malformed sequences) become U+FFFD.
  std::string ToUtf8(std::string_view text) const;

 private:
  explicit CodePage(const CodePageTable* table) : table_(table) {}

  const CodePageTable* table_;  // null: the text is UTF-8 already
};

// "1252", "cp1252", "windows-1252", "65001", "utf-8" (case-insensitive).
std::optional<int> ParseCodePageName(std::string_view name);

}  // namespace triage

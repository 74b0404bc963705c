// Reports are written in the writing PC's ANSI code page; JSON wants UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "triage/input/code_page_tables.h"

namespace triage {

constexpr int kDefaultCodePage = 1252;
constexpr int kUtf8CodePage = 65001;

class CodePage {
 public:
  // Nothing for a code page this program has no table for.
  static std::optional<CodePage> Find(int codePage);

  // The code page, except that a text that is well-formed UTF-8 is taken
  // as such: a report re-saved as UTF-8 without a byte-order mark. (A
  // single-byte text with letters beyond ASCII is seldom valid UTF-8.)
  CodePage OrUtf8() const {
    CodePage page = *this;
    page.utf8First_ = true;
    return page;
  }

  // Undefined bytes (and, for UTF-8, malformed sequences) become U+FFFD.
  std::string ToUtf8(std::string_view text) const;

 private:
  explicit CodePage(const CodePageTable* table) : table_(table) {}

  const CodePageTable* table_;  // null: the text is UTF-8 already
  bool utf8First_ = false;
};

// "1252", "cp1252", "windows-1252", "65001", "utf-8" (case-insensitive).
std::optional<int> ParseCodePageName(std::string_view name);

}  // namespace triage

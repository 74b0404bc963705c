#include "triage/input/code_page.h"

#include "triage/input/utf8.h"

#include <cctype>
#include <cstdint>

namespace triage {

std::optional<CodePage> CodePage::Find(int codePage) {
  if (codePage == kUtf8CodePage) return CodePage(nullptr);
  for (const CodePageTable& table : CodePageTables())
    if (table.codePage == codePage) return CodePage(&table);
  return std::nullopt;
}

std::string CodePage::ToUtf8(std::string_view text) const {
  if (!table_) return SanitizedUtf8(text);
  if (utf8First_ && IsValidUtf8(text)) return std::string(text);
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  // ASCII, most of a report, is copied a run at a time.
  size_t at = 0;
  while (at < text.size()) {
    size_t ascii = at;
    while (ascii < text.size() && static_cast<unsigned char>(text[ascii]) < 0x80) ++ascii;
    out.append(text.data() + at, ascii - at);
    if (ascii == text.size()) break;
    AppendUtf8(out, table_->high[static_cast<unsigned char>(text[ascii]) - 0x80]);
    at = ascii + 1;
  }
  return out;
}

std::optional<int> ParseCodePageName(std::string_view name) {
  std::string lower;
  for (const char ch : name)
    lower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  if (lower == "utf-8" || lower == "utf8") return kUtf8CodePage;
  for (const char* prefix : {"windows-", "cp"})
    if (lower.rfind(prefix, 0) == 0) {
      lower.erase(0, std::char_traits<char>::length(prefix));
      break;
    }
  if (lower.empty() || lower.size() > 5) return std::nullopt;
  int number = 0;
  for (const char ch : lower) {
    if (ch < '0' || ch > '9') return std::nullopt;
    number = number * 10 + (ch - '0');
  }
  if (!CodePage::Find(number)) return std::nullopt;
  return number;
}

}  // namespace triage

#include "triage/code_page.h"

#include <cctype>
#include <cstdint>

namespace triage {
namespace {

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

constexpr char32_t kReplacement = 0xFFFD;

// Well-formed UTF-8 passes unchanged; anything else becomes U+FFFD per byte.
std::string SanitizedUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t length = 0;
    char32_t c = 0;
    if (lead < 0x80) {
      length = 1;
      c = lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      c = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      c = lead & 0x07;
    }
    bool valid = length > 0 && i + length <= text.size();
    for (size_t k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) valid = false;
      c = (c << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    if (valid && ((length == 3 && c < 0x800) || (length == 4 && (c < 0x10000 || c > 0x10FFFF)) ||
                  (c >= 0xD800 && c <= 0xDFFF)))
      valid = false;
    if (!valid) {
      AppendUtf8(out, kReplacement);
      ++i;
      continue;
    }
    out.append(text.substr(i, length));
    i += length;
  }
  return out;
}

}  // namespace

std::optional<CodePage> CodePage::Find(int codePage) {
  if (codePage == kUtf8CodePage) return CodePage(nullptr);
  for (const CodePageTable& table : CodePageTables())
    if (table.codePage == codePage) return CodePage(&table);
  return std::nullopt;
}

std::string CodePage::ToUtf8(std::string_view text) const {
  if (!table_) return SanitizedUtf8(text);
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (const char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte < 0x80)
      out += ch;
    else
      AppendUtf8(out, table_->high[byte - 0x80]);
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

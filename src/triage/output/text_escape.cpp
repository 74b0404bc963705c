#include "triage/output/text_escape.h"

#include "triage/input/utf8.h"

namespace triage {
namespace {

bool Acts(char32_t c) {
  if (c == '\t') return false;
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069);
}

void AppendHex(std::string& out, char32_t c, int digits) {
  static const char kHex[] = "0123456789ABCDEF";
  for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out += kHex[(c >> shift) & 0xF];
}

}  // namespace

std::string EscapedForTerminal(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  char32_t c = 0;
  for (size_t i = 0; i < utf8.size();) {
    const size_t length = Utf8CharacterLength(utf8, i, c);
    if (length == 0) {
      AppendUtf8(out, kReplacementCharacter);
      ++i;
      continue;
    }
    if (!Acts(c)) {
      out.append(utf8.substr(i, length));
    } else if (c < 0x80) {
      out += "\\x";
      AppendHex(out, c, 2);
    } else {
      out += "\\u";
      AppendHex(out, c, 4);
    }
    i += length;
  }
  return out;
}

std::string TerminalText(std::string_view text, const CodePage& codePage) {
  return EscapedForTerminal(codePage.ToUtf8(text));
}

bool IsTerminalSafe(std::string_view utf8) {
  char32_t c = 0;
  for (size_t i = 0; i < utf8.size();) {
    const size_t length = Utf8CharacterLength(utf8, i, c);
    if (length == 0 || Acts(c)) return false;
    i += length;
  }
  return true;
}

}  // namespace triage

#include "triage/fleet/token_rule.h"

#include <cstdint>
#include <cstring>

#include "triage/input/utf8.h"

namespace triage {
namespace {

bool IsAsciiAlnum(char32_t c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool InRange(char32_t c, char32_t first, char32_t last) { return c >= first && c <= last; }

// Upper and lower case side by side, the upper one even (or odd).
char32_t PairFold(char32_t c, bool upperEven) {
  return ((c % 2 == 0) == upperEven) ? c + 1 : c;
}

bool NameContinues(char32_t c) { return IsWordCharacter(c) || c == '_' || c == '-'; }

bool MailLocal(char32_t c) {
  return IsAsciiAlnum(c) || c == '.' || c == '_' || c == '%' || c == '+' || c == '-';
}

// The character next to a value on one side, and the one beyond it.
struct Side {
  const TextUnit* next = nullptr;
  const TextUnit* beyond = nullptr;
};

bool AddressContinues(Side side, bool ipv6, bool mac) {
  const char32_t c = side.next->c;
  if (IsAsciiAlnum(c)) return true;
  if (!side.beyond) return false;
  // A separator goes on before a letter too: a pseudonym put next to it
  // then leaves the value as it was, no token.
  const char32_t beyond = side.beyond->c;
  if (c == '.' || (mac && (c == ':' || c == '-'))) return IsAsciiAlnum(beyond);
  if (ipv6 && c == ':') return IsAsciiAlnum(beyond) || beyond == ':';
  return false;
}

bool Continues(PersonalKind kind, Side side, bool after, bool ipv6) {
  if (!side.next) return false;
  const char32_t c = side.next->c;
  switch (kind) {
    case PersonalKind::kIp: return AddressContinues(side, ipv6, false);
    case PersonalKind::kMac: return AddressContinues(side, false, true);
    case PersonalKind::kMail:
      if (!after) return MailLocal(c);
      if (IsAsciiAlnum(c) || c == '-') return true;
      return c == '.' && side.beyond && IsAsciiAlnum(side.beyond->c);
    case PersonalKind::kUser:
    case PersonalKind::kHost:
    case PersonalKind::kSerial: return NameContinues(c);
  }
  return true;
}

}  // namespace

char32_t FoldCase(char32_t c) {
  if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
  if (InRange(c, 0xC0, 0xDE) && c != 0xD7) return c + 32;
  if (c == 0x178) return 0xFF;
  if (c == 0x130) return 'i';
  if (InRange(c, 0x100, 0x137) || InRange(c, 0x14A, 0x177)) return PairFold(c, true);
  if (InRange(c, 0x139, 0x148) || InRange(c, 0x179, 0x17E)) return PairFold(c, false);
  if (c == 0x191 || c == 0x1A0 || c == 0x1AF) return c + 1;
  if (c == 0x386) return 0x3AC;
  if (InRange(c, 0x388, 0x38A)) return c + 37;
  if (c == 0x38C) return 0x3CC;
  if (c == 0x38E || c == 0x38F) return c + 63;
  if (InRange(c, 0x391, 0x3AB) && c != 0x3A2) return c + 32;
  if (c == 0x3C2) return 0x3C3;  // final sigma
  if (InRange(c, 0x400, 0x40F)) return c + 80;
  if (InRange(c, 0x410, 0x42F)) return c + 32;
  if (InRange(c, 0x460, 0x481) || InRange(c, 0x48A, 0x4BF) || InRange(c, 0x4D0, 0x4FF))
    return PairFold(c, true);
  if (c == 0x4C0) return 0x4CF;
  if (InRange(c, 0x4C1, 0x4CE)) return PairFold(c, false);
  if (InRange(c, 0x1E00, 0x1E95) || InRange(c, 0x1EA0, 0x1EFF)) return PairFold(c, true);
  if (c == 0x1E9E) return 0xDF;
  return c;
}

bool IsWordCharacter(char32_t c) {
  if (c < 0x80) return IsAsciiAlnum(c);
  if (c < 0xC0) return c == 0xAA || c == 0xB5 || c == 0xBA;
  if (c == 0xD7 || c == 0xF7) return false;
  // Spacing accents, punctuation of the Greek, Armenian, Hebrew and Arabic
  // blocks, general punctuation and symbols, CJK and full-width
  // punctuation, specials (U+FFFD among them).
  if (InRange(c, 0x2B0, 0x2FF) || c == 0x37E || c == 0x387 || InRange(c, 0x55A, 0x55F) ||
      c == 0x589 || c == 0x5BE || c == 0x5C0 || c == 0x5C3 || c == 0x5C6 || c == 0x5F3 ||
      c == 0x5F4 || InRange(c, 0x600, 0x61F) || InRange(c, 0x66A, 0x66D) || c == 0x6D4 ||
      InRange(c, 0x2000, 0x2BFF) || InRange(c, 0x3000, 0x303F) || InRange(c, 0xFE10, 0xFE6F) ||
      InRange(c, 0xFF00, 0xFF0F) || InRange(c, 0xFF1A, 0xFF20) || InRange(c, 0xFF3B, 0xFF40) ||
      InRange(c, 0xFF5B, 0xFF65) || InRange(c, 0xFFF0, 0xFFFF) || InRange(c, 0xD800, 0xDFFF))
    return false;
  return true;
}

TextDecoder::TextDecoder(const CodePage& codePage) {
  for (size_t i = 0; i < high_.size(); ++i) {
    const char byte = static_cast<char>(0x80 + i);
    const std::string utf8 = codePage.ToUtf8(std::string_view(&byte, 1));
    char32_t c = kReplacementCharacter;
    if (utf8.empty() || Utf8CharacterLength(utf8, 0, c) != utf8.size()) c = kReplacementCharacter;
    high_[i] = c;
  }
}

std::vector<TextUnit> TextDecoder::Decode(std::string_view line) const {
  // The line without its NUL bytes, and where each byte stood.
  std::string bytes;
  std::vector<uint32_t> at;
  const bool nuls = line.find('\0') != std::string_view::npos;
  if (nuls) {
    for (size_t i = 0; i < line.size(); ++i)
      if (line[i] != '\0') {
        bytes += line[i];
        at.push_back(static_cast<uint32_t>(i));
      }
    line = bytes;
  }
  const auto place = [&](size_t i) { return nuls ? at[i] : static_cast<uint32_t>(i); };
  std::vector<TextUnit> units;
  units.reserve(line.size());
  for (size_t i = 0; i < line.size();) {
    const auto byte = static_cast<unsigned char>(line[i]);
    if (byte < 0x80) {  // most of a report: one byte, its own character
      const char32_t folded = byte >= 'A' && byte <= 'Z' ? byte + ('a' - 'A') : byte;
      units.push_back({byte, folded, place(i), place(i) + 1});
      ++i;
      continue;
    }
    char32_t c = 0;
    size_t length = Utf8CharacterLength(line, i, c);
    if (length == 0) {
      c = high_[static_cast<unsigned char>(line[i]) - 0x80];
      length = 1;
    }
    units.push_back({c, FoldCase(c), place(i), place(i + length - 1) + 1});
    i += length;
  }
  return units;
}

std::u32string TextDecoder::Key(std::string_view text) const {
  std::u32string key;
  key.reserve(text.size());
  if (IsPlainAscii(text)) {  // most values: each byte its own character
    for (const char byte : text)
      key += static_cast<char32_t>(byte >= 'A' && byte <= 'Z' ? byte + ('a' - 'A') : byte);
    return key;
  }
  for (const TextUnit& unit : Decode(text)) key += unit.folded;
  return key;
}

bool IsToken(PersonalKind kind, const std::vector<TextUnit>& units, size_t first, size_t last) {
  if (first >= last || last > units.size()) return false;
  bool ipv6 = false;
  for (size_t i = first; i < last && !ipv6; ++i) ipv6 = units[i].c == ':';
  Side before, after;
  if (first > 0) before.next = &units[first - 1];
  if (first > 1) before.beyond = &units[first - 2];
  if (last < units.size()) after.next = &units[last];
  if (last + 1 < units.size()) after.beyond = &units[last + 1];
  return !Continues(kind, before, false, ipv6) && !Continues(kind, after, true, ipv6);
}

bool IsPlainAscii(std::string_view line) {
  // Eight bytes at a time: a byte from 0x80 on has its top bit; with none
  // of those, a NUL byte is the only one that borrows into it.
  constexpr uint64_t kOnes = 0x0101010101010101ull, kTops = 0x8080808080808080ull;
  size_t i = 0;
  for (; i + 8 <= line.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, line.data() + i, 8);
    if (((word | ((word - kOnes) & ~word)) & kTops) != 0) return false;
  }
  for (; i < line.size(); ++i)
    if (line[i] == '\0' || static_cast<unsigned char>(line[i]) >= 0x80) return false;
  return true;
}

bool IsAsciiToken(PersonalKind kind, std::string_view line, size_t first, size_t last) {
  if (first >= last || last > line.size()) return false;
  const bool ipv6 = line.substr(first, last - first).find(':') != std::string_view::npos;
  // The rule reads two characters on either side of the value at most.
  const auto unit = [line](size_t i) {
    const char32_t byte = static_cast<unsigned char>(line[i]);
    return TextUnit{byte, FoldCase(byte), static_cast<uint32_t>(i), static_cast<uint32_t>(i + 1)};
  };
  std::array<TextUnit, 4> near{};
  Side before, after;
  if (first > 0) before.next = &(near[0] = unit(first - 1));
  if (first > 1) before.beyond = &(near[1] = unit(first - 2));
  if (last < line.size()) after.next = &(near[2] = unit(last));
  if (last + 1 < line.size()) after.beyond = &(near[3] = unit(last + 1));
  return !Continues(kind, before, false, ipv6) && !Continues(kind, after, true, ipv6);
}

}  // namespace triage

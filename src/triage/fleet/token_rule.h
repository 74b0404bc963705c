// What a personal value's token is, for finding and replacing alike. A line
// is read as characters: a well-formed UTF-8 sequence as its character,
// any other byte in the report's code page, NUL bytes left out (a UTF-16
// text within the report reads as its letters), letters folded to lower
// case beyond ASCII too. A value stands as a token where the characters
// next to it are outside its kind's syntax: names go on over letters,
// digits, '_' and '-'; addresses over letters, digits and a separator
// that more of the address follows; e-mail addresses over what their local
// part and domain are made of.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "triage/fleet/personal_values.h"
#include "triage/input/code_page.h"

namespace triage {

struct TextUnit {
  char32_t c;
  char32_t folded;
  uint32_t begin;  // its bytes in the line, NUL bytes between units left out
  uint32_t end;
};

class TextDecoder {
 public:
  explicit TextDecoder(const CodePage& codePage);
  std::vector<TextUnit> Decode(std::string_view line) const;
  // The folded characters of `text`: the key a value is known by.
  std::u32string Key(std::string_view text) const;

 private:
  std::array<char32_t, 128> high_{};
};

// Simple lower case of the letters of the code pages' scripts (Latin,
// Greek, Cyrillic), other characters unchanged.
char32_t FoldCase(char32_t c);

// Letters, digits and marks of any script.
bool IsWordCharacter(char32_t c);

// Whether units[first, last) stands as a token of a value of `kind`.
bool IsToken(PersonalKind kind, const std::vector<TextUnit>& units, size_t first, size_t last);

// Whether the line is read byte for byte: ASCII without NUL bytes, each
// byte its own character.
bool IsPlainAscii(std::string_view line);
// IsToken for bytes [first, last) of such a line, its units unmade.
bool IsAsciiToken(PersonalKind kind, std::string_view line, size_t first, size_t last);

}  // namespace triage

// UTF-8 pieces the readers and writers share.
#pragma once

#include <string>
#include <string_view>

namespace triage {

constexpr char32_t kReplacementCharacter = 0xFFFD;

void AppendUtf8(std::string& out, char32_t c);

// The length of the well-formed UTF-8 character at text[at], or 0.
size_t Utf8CharacterLength(std::string_view text, size_t at, char32_t& c);

bool IsValidUtf8(std::string_view text);

// Well-formed UTF-8 passes unchanged; anything else becomes U+FFFD per byte.
std::string SanitizedUtf8(std::string_view text);

// UTF-16 bytes to UTF-8, appended to `out`; returns how many bytes were
// used. An unfinished character at the end waits for more bytes unless
// `final`; unpaired surrogates and an odd last byte become U+FFFD.
size_t Utf16ToUtf8(std::string_view bytes, bool littleEndian, bool final, std::string& out);

}  // namespace triage

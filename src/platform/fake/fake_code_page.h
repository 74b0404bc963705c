// An ANSI code page the test shapes: Latin-1 by default, with the test's own
// double-byte characters and lead bytes added.
#pragma once

#include <map>
#include <set>
#include <string>

#include "platform/code_page.h"

namespace fake {

class FakeCodePage : public platform::CodePage {
 public:
  bool FromUtf16(const std::u16string& text, std::string& narrow) override;
  // Latin-1, and the characters' bytes back (a lead byte takes the byte
  // after it); a sequence the code page does not have becomes '?'.
  bool ToUtf16(const std::string& narrow, std::u16string& text) override;
  bool IsLeadByte(uint8_t byte) override { return leadBytes.count(byte) != 0; }

  // Characters above Latin-1 that the code page has, with their bytes; any
  // other such character becomes the default character '?'.
  std::map<char16_t, std::string> characters;
  std::set<uint8_t> leadBytes;
  std::set<char16_t> unconvertible;  // the conversion fails on these
  std::set<uint8_t> undecodable;     // the conversion to UTF-16 fails on these
};

FakeCodePage& CodePage();

}  // namespace fake

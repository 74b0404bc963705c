// An ANSI code page the test shapes: 1252, the product PCs' code page, by
// default, with the test's own characters and lead bytes added.
#pragma once

#include <map>
#include <set>
#include <string>

#include "platform/code_page.h"

namespace fake {

class FakeCodePage : public platform::CodePage {
 public:
  platform::Result<std::string> FromUtf16(const std::u16string& text) override;
  // Code page 1252, and the characters' bytes back (a lead byte takes the
  // byte after it); a sequence the code page does not have becomes '?'.
  platform::Result<std::u16string> ToUtf16(const std::string& narrow) override;
  bool IsLeadByte(uint8_t byte) override { return leadBytes.count(byte) != 0; }

  // Characters the code page has beyond 1252's, with their bytes; any other
  // character 1252 lacks becomes the default character '?'.
  std::map<char16_t, std::string> characters;
  std::set<uint8_t> leadBytes;
  // The conversions fail on these with ERROR_NO_UNICODE_TRANSLATION.
  std::set<char16_t> unconvertible;  // to the code page
  std::set<uint8_t> undecodable;     // to UTF-16
};

FakeCodePage& CodePage();

}  // namespace fake

// Names as Windows compares them: registry keys, file paths and module names
// ignore case; paths take / and \ alike.
#pragma once

#include <string>

namespace fake {

std::string LowerCase(std::string text);

// Lower case with every / turned into \.
std::string NormalPath(std::string path);

// UTF-16 names as the fakes keep them: in UTF-8, so that a test can write a
// name outside any ANSI code page.
std::string Utf8(const std::u16string& text);
std::u16string FromUtf8(const std::string& text);

}  // namespace fake

// The report as the clipboard holds it in the ANSI text format.
#pragma once

#include <string>

namespace app {

// The text up to its first NUL, followed by one NUL: the bytes of the
// clipboard block, whose size is the text's length plus one.
std::string ClipboardBlock(const std::string& text);

}  // namespace app

// Trimming of values before they are printed.
#pragma once

#include <string>

namespace sections::wmi {

// Removes white space (blank, tab, LF, VT, FF, CR) from both ends; a trail byte
// of a double-byte character is never taken for white space.
std::string TrimValue(const std::string& text);

}  // namespace sections::wmi

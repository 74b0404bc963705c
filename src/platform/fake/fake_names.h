// Names as Windows compares them: registry keys, file paths and module names
// ignore case; paths take / and \ alike.
#pragma once

#include <string>

namespace fake {

std::string LowerCase(std::string text);

// Lower case with every / turned into \.
std::string NormalPath(std::string path);

}  // namespace fake

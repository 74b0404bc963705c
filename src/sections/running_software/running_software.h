// Whether the scanning software is running, told by its single-instance mutex.
#pragma once

#include <string>

namespace sections::running_software {

// A blank line, then whether the product's mutex already exists.
std::string Section();

}  // namespace sections::running_software

// The installed runtime library packages, sorted by the bytes of their lines.
#pragma once

#include <string>

namespace sections::runtime_redistributables {

std::string Section();

}  // namespace sections::runtime_redistributables

// Whether this PC meets the 4D rendering component's requirements, as its
// system-check library judges, bit by bit.
#pragma once

#include <string>

namespace sections::four_d {

std::string Section();

}  // namespace sections::four_d

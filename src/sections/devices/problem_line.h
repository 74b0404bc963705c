// The line under a device that the configuration manager marks as failed.
#pragma once

#include <cstdint>
#include <string>

namespace sections::devices {

// The symbolic CM_PROB_ name of a problem number; empty for one not named.
std::string ProblemName(uint32_t problem);

// "^ Status code (dec): N. " with the problem's name and CR LF.
std::string ProblemLine(uint32_t problem);

}  // namespace sections::devices

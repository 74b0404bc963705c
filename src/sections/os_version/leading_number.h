// Decimal numbers inside registry and version texts.
#pragma once

#include <cstdint>
#include <string>

namespace sections::os_version {

// The digits at the start of `text` as a number; 0 when it does not start
// with a digit. Values too large for a signed 32-bit number stop at its maximum.
uint32_t LeadingNumber(const std::string& text);

// The number that begins at the first digit anywhere in `text`; 0 without one.
uint32_t NumberAtFirstDigit(const std::string& text);

}  // namespace sections::os_version

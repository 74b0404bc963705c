// Reading instance properties as report text, numbers and flags. The readers
// never fail: what cannot be read is empty text, 0.0 or false.
#pragma once

#include <string>

#include "platform/wmi.h"

namespace sections::wmi {

// Text, integers in decimal (the low 32 bits, signed), text arrays joined by
// " ; ", byte arrays with zero as a blank; every other kind is empty text.
std::string GetPropertyText(const platform::WmiInstance* instance, const std::string& name);

// Integers and reals as they are, except 64-bit integers (the low 32 bits,
// signed); every other kind is 0.0.
double GetPropertyNumber(const platform::WmiInstance* instance, const std::string& name);

// True only for a boolean that is true (-1).
bool GetPropertyFlag(const platform::WmiInstance* instance, const std::string& name);

}  // namespace sections::wmi

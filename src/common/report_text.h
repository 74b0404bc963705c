// Shared shapes of the report text: narrow ANSI text, CR LF line ends.
#pragma once

#include <string>

#include "platform/clock.h"

namespace common {

constexpr const char kSeparator[] = "==========================================";

// "Current date and time: YYYY.MM.DD  hh:mm:ss \r\n".
std::string FormatDateLine(const platform::LocalTime& time);

// The signed 32-bit number in decimal.
std::string IntToText(int n);

// Appends `block` up to its first NUL: blocks are joined as C strings.
void AppendCString(std::string& report, const std::string& block);

}  // namespace common

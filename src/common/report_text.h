// Shared shapes of the report text: narrow ANSI text, CR LF line ends.
#pragma once

#include <string>

#include "platform/clock.h"

namespace common {

constexpr const char kSeparator[] = "==========================================";

// "Current date and time: YYYY.MM.DD  hh:mm:ss \r\n".
std::string FormatDateLine(const platform::LocalTime& time);

// "%02d.%02d.%02d  %02d:%02d:%02d", two blanks between date and time: the
// date line's stamp, also the time of event lines and dump listings.
std::string FormatTimeStamp(int year, int month, int day, int hour, int minute, int second);

// The signed 32-bit number in decimal.
std::string IntToText(int n);

// Appends `block` up to its first NUL: blocks are joined as C strings.
void AppendCString(std::string& report, const std::string& block);

}  // namespace common

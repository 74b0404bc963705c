#include "common/report_text.h"

#include <cstdio>

namespace common {

std::string FormatDateLine(const platform::LocalTime& time) {
  char line[96];
  std::snprintf(line, sizeof line, "Current date and time: %02d.%02d.%02d  %02d:%02d:%02d \r\n",
                time.year, time.month, time.day, time.hour, time.minute, time.second);
  return line;
}

std::string IntToText(int n) { return std::to_string(n); }

void AppendCString(std::string& report, const std::string& block) {
  report.append(block.c_str());
}

}  // namespace common

#include "common/report_text.h"

#include <cstdio>

namespace common {

std::string FormatTimeStamp(int year, int month, int day, int hour, int minute, int second) {
  char stamp[96];
  std::snprintf(stamp, sizeof stamp, "%02d.%02d.%02d  %02d:%02d:%02d", year, month, day, hour,
                minute, second);
  return stamp;
}

std::string FormatDateLine(const platform::LocalTime& time) {
  return "Current date and time: " +
         FormatTimeStamp(time.year, time.month, time.day, time.hour, time.minute, time.second) +
         " \r\n";
}

std::string IntToText(int n) { return std::to_string(n); }

void AppendCString(std::string& report, const std::string& block) {
  report.append(block.c_str());
}

}  // namespace common

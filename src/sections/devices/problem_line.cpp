#include "sections/devices/problem_line.h"

#include <cstdio>

#include "config/device_problem_names.h"

namespace sections::devices {

std::string ProblemName(uint32_t problem) {
  for (const config::DeviceProblemName& entry : config::kDeviceProblemNames) {
    if (entry.number == problem) return entry.name;
  }
  return std::string();
}

std::string ProblemLine(uint32_t problem) {
  char number[64];
  std::snprintf(number, sizeof number, "^ Status code (dec): %d. ", static_cast<int>(problem));
  return number + ProblemName(problem) + "\r\n";
}

}  // namespace sections::devices

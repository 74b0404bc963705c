#include "sections/memory/memory_section.h"

#include <cmath>

#include "platform/memory_status.h"

namespace sections::memory {

int64_t MegabytesRoundedUp(uint64_t bytes) {
  const double kilo = 1.0 / 1024;
  return static_cast<int64_t>(std::ceil(static_cast<double>(bytes) * kilo * kilo));
}

std::string Section() {
  // A failed query shows every count as 0.
  const platform::MemoryStatus status =
      platform::GetMemory().QueryStatus().value_or(platform::MemoryStatus());
  const auto mb = [](uint64_t bytes) { return std::to_string(MegabytesRoundedUp(bytes)); };
  return "*** Memory ***\r\n"
         "RAM Total: " + mb(status.totalPhysical) + " MB"
         "\r\nRAM Free: " + mb(status.availablePhysical) + " MB"
         "\r\nRAM + swap Total: " + mb(status.totalPageFile) + " MB"
         "\r\nRAM + swap Free: " + mb(status.availablePageFile) + " MB"
         "\r\n";
}

}  // namespace sections::memory

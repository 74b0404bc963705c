#include "sections/os_version/processor_architecture.h"

#include <array>

namespace sections::os_version {
namespace {

struct Architecture {
  uint32_t platformNumber;
  uint32_t code;
  const char* printed;
};

constexpr std::array<Architecture, 11> kArchitectures = {{
    {0, kProcessorX86, "x86 - 32"},  // Intel x86
    {1, 2, "MIPS"},
    {2, 3, "Alpha"},
    {3, 4, "PPC"},
    {4, 10, "SHX"},
    {5, 9, "ARM"},
    {6, 5, "IA64 Itanium"},
    {7, 7, "Unknown"},  // Alpha 64
    {8, 8, "MSIL"},
    {9, 6, "x86 - 64"},              // AMD64
    {10, kProcessorX86, "x86 - 32"},  // 32-bit on 64-bit
}};

constexpr char kUnknown[] = "Unknown";

}  // namespace

uint32_t ProcessorCode(uint32_t platformNumber) {
  for (const Architecture& architecture : kArchitectures)
    if (architecture.platformNumber == platformNumber) return architecture.code;
  return 0;
}

const char* ProcessorName(uint32_t code) {
  for (const Architecture& architecture : kArchitectures)
    if (architecture.code == code) return architecture.printed;
  return kUnknown;
}

}  // namespace sections::os_version

// The low bits of a wider number read as a narrower signed one, the way a C
// cast on the platform reads them, without implementation-defined conversions.
#pragma once

#include <cstdint>

namespace sections::wmi {

inline int32_t LowSigned32(uint64_t value) {
  const int64_t low = static_cast<int64_t>(value & 0xFFFFFFFFu);
  return static_cast<int32_t>(low >= 0x80000000LL ? low - 0x100000000LL : low);
}

inline int16_t LowSigned16(uint64_t value) {
  const int32_t low = static_cast<int32_t>(value & 0xFFFFu);
  return static_cast<int16_t>(low >= 0x8000 ? low - 0x10000 : low);
}

}  // namespace sections::wmi

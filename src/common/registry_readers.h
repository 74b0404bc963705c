// The registry readers every section uses. Absence reads as empty text or 0.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/registry.h"

namespace common {

// The value's bytes up to the first NUL, whatever its type; empty when the key
// or value is missing or the value holds more than 511 bytes.
std::string ReadRegistryString(platform::RegistryRoot root, const std::string& keyPath,
                               const std::string& valueName);

// The value's first four bytes under HKEY_LOCAL_MACHINE; 0 when missing.
uint32_t ReadRegistryDword(const std::string& keyPath, const std::string& valueName);

// A value's bytes from `begin` up to the next NUL or the end of the data.
std::string RegistryTextAt(const std::vector<uint8_t>& bytes, size_t begin = 0);

// The value's first four bytes as a little-endian number; bytes it lacks
// read as 0.
uint32_t RegistryDwordOf(const std::vector<uint8_t>& bytes);

}  // namespace common

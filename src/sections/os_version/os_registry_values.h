// Registry values of the operating-system section that the shared readers do
// not cover: larger buffers and type checks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sections::os_version {

// A string value under the CurrentVersion key, read with the shared reader.
std::string ReadCurrentVersionText(const char* valueName);

// The value's text up to its first NUL, read into a 1024-byte buffer under
// HKEY_LOCAL_MACHINE; empty when missing or longer than the buffer.
std::string ReadLongRegistryText(const std::string& keyPath, const std::string& valueName);

// The entries of ProductSuite, when it is a multi-string whose first entry is
// not empty; nothing otherwise.
std::vector<std::string> ReadProductSuite();

// The service-pack number CSDVersion holds: a string gives the number at its
// first digit, a DWORD its bits 8 to 15, anything else 0.
uint32_t ReadCsdVersionNumber();

}  // namespace sections::os_version

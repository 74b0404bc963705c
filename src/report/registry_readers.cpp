#include "report/registry_readers.h"

#include <algorithm>
#include <cstring>

namespace {
// One byte less than the 512-byte buffer, so the text always ends in a NUL.
constexpr uint32_t kStringCapacity = 511;
}  // namespace

std::string ReadRegistryString(platform::RegistryRoot root, const std::string& keyPath,
                               const std::string& valueName) {
  std::unique_ptr<platform::RegistryKey> key = platform::GetRegistry().OpenKey(root, keyPath);
  if (!key) return std::string();
  platform::RegistryData data = key->QueryValue(valueName, kStringCapacity);
  if (data.status != platform::kErrorSuccess) return std::string();
  const size_t length = std::min<size_t>(data.bytes.size(), kStringCapacity);
  if (length == 0) return std::string();
  const auto* begin = reinterpret_cast<const char*>(data.bytes.data());
  const auto* nul = static_cast<const char*>(std::memchr(begin, 0, length));
  return std::string(begin, nul ? static_cast<size_t>(nul - begin) : length);
}

uint32_t ReadRegistryDword(const std::string& keyPath, const std::string& valueName) {
  std::unique_ptr<platform::RegistryKey> key =
      platform::GetRegistry().OpenKey(platform::RegistryRoot::kLocalMachine, keyPath);
  if (!key) return 0;
  platform::RegistryData data = key->QueryValue(valueName, sizeof(uint32_t));
  if (data.status != platform::kErrorSuccess) return 0;
  uint8_t bytes[sizeof(uint32_t)] = {0, 0, 0, 0};
  if (!data.bytes.empty())
    std::memcpy(bytes, data.bytes.data(), std::min(data.bytes.size(), sizeof bytes));
  return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
         static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

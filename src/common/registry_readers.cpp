#include "common/registry_readers.h"

#include <algorithm>

namespace common {

namespace {
// One byte less than the 512-byte buffer, so the text always ends in a NUL.
constexpr uint32_t kStringCapacity = 511;
}  // namespace

std::string ReadRegistryString(platform::RegistryRoot root, const std::string& keyPath,
                               const std::string& valueName) {
  const platform::Result<std::unique_ptr<platform::RegistryKey>> key =
      platform::GetRegistry().OpenKey(root, keyPath);
  if (!key) return std::string();
  const platform::RegistryData data = (*key)->QueryValue(valueName, kStringCapacity);
  if (!data) return std::string();
  return RegistryTextAt(data->bytes);
}

uint32_t ReadRegistryDword(const std::string& keyPath, const std::string& valueName) {
  const platform::Result<std::unique_ptr<platform::RegistryKey>> key =
      platform::GetRegistry().OpenKey(platform::RegistryRoot::kLocalMachine, keyPath);
  if (!key) return 0;
  const platform::RegistryData data = (*key)->QueryValue(valueName, sizeof(uint32_t));
  if (!data) return 0;
  return RegistryDwordOf(data->bytes);
}

std::string RegistryTextAt(const std::vector<uint8_t>& bytes, size_t begin) {
  if (begin >= bytes.size()) return std::string();
  const auto first = bytes.begin() + static_cast<std::ptrdiff_t>(begin);
  return std::string(first, std::find(first, bytes.end(), uint8_t{0}));
}

uint32_t RegistryDwordOf(const std::vector<uint8_t>& bytes) {
  uint32_t number = 0;
  for (size_t i = 0; i < sizeof number && i < bytes.size(); ++i)
    number |= static_cast<uint32_t>(bytes[i]) << (8 * i);
  return number;
}

}  // namespace common

#include "sections/os_version/os_registry_values.h"

#include <memory>

#include "common/registry_readers.h"
#include "platform/registry.h"
#include "sections/os_version/leading_number.h"
#include "sections/os_version/os_registry_keys.h"

using common::ReadRegistryString;
using common::RegistryTextAt;

namespace sections::os_version {
namespace {

constexpr uint32_t kLongTextCapacity = 1024;
constexpr uint32_t kCsdVersionCapacity = 128;

platform::RegistryData Query(const std::string& keyPath, const std::string& valueName,
                             uint32_t capacity) {
  const platform::Result<std::unique_ptr<platform::RegistryKey>> key =
      platform::GetRegistry().OpenKey(platform::RegistryRoot::kLocalMachine, keyPath);
  if (!key) return platform::RegistryData::Fail(key.error(), 0);
  return (*key)->QueryValue(valueName, capacity);
}

}  // namespace

std::string ReadCurrentVersionText(const char* valueName) {
  return ReadRegistryString(platform::RegistryRoot::kLocalMachine, kCurrentVersionKey, valueName);
}

std::string ReadLongRegistryText(const std::string& keyPath, const std::string& valueName) {
  const platform::RegistryData data = Query(keyPath, valueName, kLongTextCapacity);
  if (!data) return std::string();
  return RegistryTextAt(data->bytes, 0);
}

std::vector<std::string> ReadProductSuite() {
  const platform::RegistryData data =
      Query(kProductOptionsKey, "ProductSuite", kLongTextCapacity);
  std::vector<std::string> entries;
  if (!data || data->type != platform::kRegMultiSz)
    return entries;
  // The list ends at its first empty entry or at the end of the data.
  size_t at = 0;
  while (at < data->bytes.size()) {
    std::string entry = RegistryTextAt(data->bytes, at);
    if (entry.empty()) break;
    at += entry.size() + 1;
    entries.push_back(std::move(entry));
  }
  return entries;
}

uint32_t ReadCsdVersionNumber() {
  const platform::RegistryData data =
      Query(kCurrentVersionKey, "CSDVersion", kCsdVersionCapacity);
  if (!data) return 0;
  if (data->type == platform::kRegSz) return NumberAtFirstDigit(RegistryTextAt(data->bytes, 0));
  // The service pack sits in the high byte of the low word (0x0300 is SP 3).
  if (data->type == platform::kRegDword && data->bytes.size() >= 2) return data->bytes[1];
  return 0;
}

}  // namespace sections::os_version

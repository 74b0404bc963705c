#include "platform/fake/fake_registry.h"

#include <algorithm>
#include <cctype>

#include "platform/fake/fake_reset.h"

namespace fake {
namespace {

// Registry names compare case-insensitively.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string KeyId(platform::RegistryRoot root, const std::string& path) {
  std::string trimmed = path;
  while (!trimmed.empty() && trimmed.back() == '\\') trimmed.pop_back();
  return std::to_string(static_cast<int>(root)) + ":" + Lower(trimmed);
}

class FakeKey : public platform::RegistryKey {
 public:
  FakeKey(const FakeRegistry::Key& key, int& openKeys) : key_(key), openKeys_(openKeys) {
    ++openKeys_;
  }
  ~FakeKey() override { --openKeys_; }

  platform::RegistryData QueryValue(const std::string& name, uint32_t capacity) const override {
    platform::RegistryData data;
    const auto found = key_.values.find(Lower(name));
    if (found == key_.values.end()) return data;
    data.type = found->second.type;
    data.size = static_cast<uint32_t>(found->second.bytes.size());
    if (data.size > capacity) {
      data.status = platform::kErrorMoreData;
      return data;
    }
    data.status = platform::kErrorSuccess;
    data.bytes = found->second.bytes;
    return data;
  }

 private:
  const FakeRegistry::Key& key_;
  int& openKeys_;
};

const ResetRegistration kReset([] { Registry().Clear(); });

}  // namespace

void FakeRegistry::CreateKey(platform::RegistryRoot root, const std::string& path) {
  size_t end = 0;
  do {
    end = path.find('\\', end + 1);
    keys_[KeyId(root, path.substr(0, end))];
  } while (end != std::string::npos);
}

void FakeRegistry::SetValue(platform::RegistryRoot root, const std::string& path,
                            const std::string& name, uint32_t type, std::vector<uint8_t> bytes) {
  CreateKey(root, path);
  keys_[KeyId(root, path)].values[Lower(name)] = Value{type, std::move(bytes)};
}

void FakeRegistry::SetString(platform::RegistryRoot root, const std::string& path,
                             const std::string& name, const std::string& text) {
  std::vector<uint8_t> bytes(text.begin(), text.end());
  bytes.push_back(0);
  SetValue(root, path, name, platform::kRegSz, std::move(bytes));
}

void FakeRegistry::SetDword(platform::RegistryRoot root, const std::string& path,
                            const std::string& name, uint32_t value) {
  SetValue(root, path, name, platform::kRegDword,
           {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
            static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)});
}

void FakeRegistry::Clear() {
  keys_.clear();
  openKeys = 0;
}

std::unique_ptr<platform::RegistryKey> FakeRegistry::OpenKey(platform::RegistryRoot root,
                                                             const std::string& path) {
  const auto found = keys_.find(KeyId(root, path));
  if (found == keys_.end()) return nullptr;
  return std::make_unique<FakeKey>(found->second, openKeys);
}

FakeRegistry& Registry() {
  static FakeRegistry registry;
  return registry;
}

}  // namespace fake

platform::Registry& platform::GetRegistry() { return fake::Registry(); }

#include "platform/fake/fake_registry.h"

#include <algorithm>
#include <cctype>

#include "platform/fake/fake_names.h"
#include "platform/fake/fake_reset.h"
#include "platform/fake/fault_point.h"

namespace fake {
namespace {

std::string Trimmed(std::string path) {
  while (!path.empty() && path.back() == '\\') path.pop_back();
  return path;
}

std::string KeyId(platform::RegistryRoot root, const std::string& path) {
  return std::to_string(static_cast<int>(root)) + ":" + LowerCase(Trimmed(path));
}

// Windows keeps subkeys sorted by their upper-cased names, and enumerates
// them in that order.
bool BeforeInRegistryOrder(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(
      a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::toupper(x) < std::toupper(y);
      });
}

class FakeKey : public platform::RegistryKey {
 public:
  FakeKey(FakeRegistry& registry, platform::RegistryRoot root, std::string path,
          const FakeRegistry::Key& key)
      : registry_(registry), root_(root), path_(std::move(path)), key_(key) {
    ++registry_.openKeys;
  }
  ~FakeKey() override { --registry_.openKeys; }

  platform::Result<std::string> EnumSubkey(uint32_t index, uint32_t capacity) const override {
    using Name = platform::Result<std::string>;
    ++registry_.subkeyEnumerations;
    if (CallFails("registry.EnumSubkey")) return Name::Fail(platform::kErrorAccessDenied);
    if (key_.enumFailure != 0 && index >= key_.enumFailureFrom && index < key_.enumFailureUntil) {
      return Name::Fail(key_.enumFailure);
    }
    if (index >= key_.subkeys.size()) return Name::Fail(platform::kErrorNoMoreItems);
    if (key_.subkeys[index].size() + 1 > capacity) return Name::Fail(platform::kErrorMoreData);
    return Name::Ok(key_.subkeys[index]);
  }

  platform::Result<std::unique_ptr<platform::RegistryKey>> OpenSubkey(
      const std::string& name) const override {
    return registry_.OpenKey(root_, path_ + "\\" + name);
  }

  platform::Result<std::unique_ptr<platform::RegistryKey>> OpenWideSubkey(
      const std::u16string& name) const override {
    return OpenSubkey(Utf8(name));
  }

  platform::Result<std::u16string> QueryWideText(const std::u16string& name) const override {
    using Text = platform::Result<std::u16string>;
    if (CallFails("registry.QueryWideText")) return Text::Fail(platform::kErrorFileNotFound);
    if (key_.wideReadFailure != 0) return Text::Fail(static_cast<uint32_t>(key_.wideReadFailure));
    const auto found = key_.values.find(LowerCase(Utf8(name)));
    if (found == key_.values.end()) return Text::Fail(platform::kErrorFileNotFound);
    std::u16string text;
    if (found->second.wide) {
      text = *found->second.wide;
    } else {
      for (uint8_t byte : found->second.bytes) {
        if (byte == 0) break;
        text.push_back(byte);
      }
    }
    // The size the real read would need, with the terminating NUL.
    if ((text.size() + 1) * 2 > platform::kWideTextMostBytes) {
      return Text::Fail(platform::kErrorMoreData);
    }
    return Text::Ok(std::move(text));
  }

  platform::RegistryData QueryValue(const std::string& name,
                                                      uint32_t capacity) const override {
    using Value = platform::RegistryData;
    if (CallFails("registry.QueryValue")) return Value::Fail(platform::kErrorFileNotFound, 0);
    const auto found = key_.values.find(LowerCase(name));
    if (found == key_.values.end()) return Value::Fail(platform::kErrorFileNotFound, 0);
    const size_t size = found->second.bytes.size();
    if (size > capacity) return Value::Fail(platform::kErrorMoreData, size);
    return Value::Ok({found->second.type, found->second.bytes}, size);
  }

 private:
  FakeRegistry& registry_;
  const platform::RegistryRoot root_;
  const std::string path_;
  const FakeRegistry::Key& key_;
};

const ResetRegistration kReset([] { Registry().Clear(); });

}  // namespace

void FakeRegistry::CreateKey(platform::RegistryRoot root, const std::string& path) {
  const std::string trimmed = Trimmed(path);
  Key* parent = &keys_[KeyId(root, "")];
  size_t begin = 0;
  while (begin <= trimmed.size()) {
    size_t end = trimmed.find('\\', begin);
    if (end == std::string::npos) end = trimmed.size();
    const std::string name = trimmed.substr(begin, end - begin);
    const auto [key, created] = keys_.try_emplace(KeyId(root, trimmed.substr(0, end)));
    if (created) {
      std::vector<std::string>& siblings = parent->subkeys;
      siblings.insert(
          std::upper_bound(siblings.begin(), siblings.end(), name, BeforeInRegistryOrder), name);
    }
    parent = &key->second;
    begin = end + 1;
  }
}

FakeRegistry::Key& FakeRegistry::KeyAt(platform::RegistryRoot root, const std::string& path) {
  CreateKey(root, path);
  return keys_[KeyId(root, path)];
}

void FakeRegistry::SetValue(platform::RegistryRoot root, const std::string& path,
                            const std::string& name, uint32_t type, std::vector<uint8_t> bytes) {
  KeyAt(root, path).values[LowerCase(name)] = Value{type, std::move(bytes), std::nullopt};
}

void FakeRegistry::SetString(platform::RegistryRoot root, const std::string& path,
                             const std::string& name, const std::string& text) {
  std::vector<uint8_t> bytes(text.begin(), text.end());
  bytes.push_back(0);
  SetValue(root, path, name, platform::kRegSz, std::move(bytes));
}

void FakeRegistry::SetWideString(platform::RegistryRoot root, const std::string& path,
                                 const std::string& name, const std::u16string& text) {
  std::vector<uint8_t> bytes;
  for (char16_t unit : text) bytes.push_back(unit <= 0xFF ? static_cast<uint8_t>(unit) : '?');
  bytes.push_back(0);
  KeyAt(root, path).values[LowerCase(name)] = Value{platform::kRegSz, std::move(bytes), text};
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
  subkeyEnumerations = 0;
}

platform::Result<std::unique_ptr<platform::RegistryKey>> FakeRegistry::OpenKey(
    platform::RegistryRoot root, const std::string& path) {
  using Opened = platform::Result<std::unique_ptr<platform::RegistryKey>>;
  if (CallFails("registry.OpenKey")) return Opened::Fail(platform::kErrorAccessDenied);
  const auto found = keys_.find(KeyId(root, path));
  if (found == keys_.end()) return Opened::Fail(platform::kErrorFileNotFound);
  if (found->second.denied) return Opened::Fail(platform::kErrorAccessDenied);
  return Opened::Ok(std::make_unique<FakeKey>(*this, root, Trimmed(path), found->second));
}

FakeRegistry& Registry() {
  static FakeRegistry registry;
  return registry;
}

}  // namespace fake

platform::Registry& platform::GetRegistry() { return fake::Registry(); }

// A registry described by the test: keys with typed values and subkeys.
// Names given in UTF-16 are looked up by their UTF-8.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/registry.h"

namespace fake {

class FakeRegistry : public platform::Registry {
 public:
  struct Value {
    uint32_t type = platform::kRegNone;
    std::vector<uint8_t> bytes;  // as the narrow read gives them
    // What the wide read gives; without it, the bytes up to their first NUL
    // taken as Latin-1.
    std::optional<std::u16string> wide;
  };
  struct Key {
    std::map<std::string, Value> values;  // by lower-cased name
    // Names as first created, in the order Windows enumerates them.
    std::vector<std::string> subkeys;
    // Opening the key fails (access denied), though its parent lists it.
    bool denied = false;
    // Enumerating the key fails with this status (0: it does not) at the
    // indexes from `enumFailureFrom` up to, not including, `enumFailureUntil`.
    uint32_t enumFailure = 0;
    uint32_t enumFailureFrom = 0;
    uint32_t enumFailureUntil = UINT32_MAX;
    // Every wide value read of the key fails with this status (0: it does not).
    uint32_t wideReadFailure = 0;
  };

  // Creates the key and every key above it.
  void CreateKey(platform::RegistryRoot root, const std::string& path);
  void SetValue(platform::RegistryRoot root, const std::string& path, const std::string& name,
                uint32_t type, std::vector<uint8_t> bytes);
  // REG_SZ with its terminating NUL, as Windows stores it.
  void SetString(platform::RegistryRoot root, const std::string& path, const std::string& name,
                 const std::string& text);
  // A text the wide read gives as it is; the narrow read gets '?' for each
  // character above Latin-1. `name` and `path` in UTF-8.
  void SetWideString(platform::RegistryRoot root, const std::string& path, const std::string& name,
                     const std::u16string& text);
  void SetDword(platform::RegistryRoot root, const std::string& path, const std::string& name,
                uint32_t value);
  // The key, created if need be, to set its failures.
  Key& KeyAt(platform::RegistryRoot root, const std::string& path);
  void Clear();

  platform::Result<std::unique_ptr<platform::RegistryKey>> OpenKey(
      platform::RegistryRoot root, const std::string& path) override;

  // How many keys are open now: each opened key must be closed again.
  int openKeys = 0;
  // Calls of EnumSubkey so far.
  int subkeyEnumerations = 0;

 private:
  std::map<std::string, Key> keys_;  // by root and lower-cased path
};

FakeRegistry& Registry();

}  // namespace fake

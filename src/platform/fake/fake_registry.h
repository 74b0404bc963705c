// A registry described by the test: keys with typed values.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/registry.h"

namespace fake {

class FakeRegistry : public platform::Registry {
 public:
  struct Value {
    uint32_t type = platform::kRegNone;
    std::vector<uint8_t> bytes;
  };
  struct Key {
    std::map<std::string, Value> values;  // by lower-cased name
  };

  // Creates the key and every key above it.
  void CreateKey(platform::RegistryRoot root, const std::string& path);
  void SetValue(platform::RegistryRoot root, const std::string& path, const std::string& name,
                uint32_t type, std::vector<uint8_t> bytes);
  // REG_SZ with its terminating NUL, as Windows stores it.
  void SetString(platform::RegistryRoot root, const std::string& path, const std::string& name,
                 const std::string& text);
  void SetDword(platform::RegistryRoot root, const std::string& path, const std::string& name,
                uint32_t value);
  void Clear();

  std::unique_ptr<platform::RegistryKey> OpenKey(platform::RegistryRoot root,
                                                 const std::string& path) override;

  // How many keys are open now: each opened key must be closed again.
  int openKeys = 0;

 private:
  std::map<std::string, Key> keys_;  // by root and lower-cased path
};

FakeRegistry& Registry();

}  // namespace fake

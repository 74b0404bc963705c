// What the registry contract tests stage, on the fake machine or on Windows:
// a key of the test's own under HKEY_CURRENT_USER, empty at first and gone
// again when the stage ends.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace contract {

class RegistryStage {
 public:
  virtual ~RegistryStage() = default;
  // The key's path under HKEY_CURRENT_USER.
  virtual std::string Path() const = 0;
  // Creates `subkey`, a path below the key.
  virtual void CreateKey(const std::string& subkey) = 0;
  // Sets value `name` of `subkey` (empty: the key itself), creating the key.
  virtual void SetValue(const std::string& subkey, const std::string& name, uint32_t type,
                        const std::vector<uint8_t>& bytes) = 0;
  // Sets the REG_SZ `name` of `subkey` (a name below the key, in UTF-16) to
  // `text` and its NUL, creating the subkey.
  virtual void SetWideText(const std::u16string& subkey, const std::string& name,
                           const std::u16string& text) = 0;
};

// Each side of the contract links its own.
std::unique_ptr<RegistryStage> StageRegistry();

}  // namespace contract

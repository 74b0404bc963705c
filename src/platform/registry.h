// Registry access: RegOpenKeyExA, RegQueryValueExA, RegEnumKeyExA, RegCloseKey;
// RegOpenKeyExW and RegQueryValueExW for names and texts in UTF-16.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/result.h"
#include "platform/win32_errors.h"

namespace platform {

enum class RegistryRoot { kLocalMachine, kCurrentUser, kClassesRoot };

// Registry value types.
constexpr uint32_t kRegNone = 0;
constexpr uint32_t kRegSz = 1;
constexpr uint32_t kRegExpandSz = 2;
constexpr uint32_t kRegBinary = 3;
constexpr uint32_t kRegDword = 4;
constexpr uint32_t kRegMultiSz = 7;
constexpr uint32_t kRegQword = 11;

// The wide text read: the first buffer, and the largest one it grows to.
constexpr uint32_t kWideTextFirstBytes = 32768;
constexpr uint32_t kWideTextMostBytes = 1u << 20;

// A value RegQueryValueExA read: its type and its bytes.
struct RegistryValue {
  uint32_t type = kRegNone;
  std::vector<uint8_t> bytes;
};
// What RegQueryValueExA gives: the value or its error, and the value's size.
using RegistryData = Sized<RegistryValue>;

// An open key. The owner closes it on destruction.
class RegistryKey {
 public:
  virtual ~RegistryKey() = default;
  RegistryKey() = default;
  RegistryKey(const RegistryKey&) = delete;
  RegistryKey& operator=(const RegistryKey&) = delete;

  // Queries `name` (empty: the default value) into a buffer of `capacity`
  // bytes. The size is the value's full size in bytes, also when it does not
  // fit (kErrorMoreData, and no bytes); 0 when there is no such value
  // (kErrorFileNotFound).
  virtual RegistryData QueryValue(const std::string& name, uint32_t capacity) const = 0;
  // The name of subkey `index` in registry order, into a buffer of `capacity`
  // characters with its NUL: a longer name gives kErrorMoreData, an index past
  // the last subkey kErrorNoMoreItems.
  virtual Result<std::string> EnumSubkey(uint32_t index, uint32_t capacity) const = 0;
  // Opens the subkey `name` with KEY_READ; RegOpenKeyExA's error when it
  // cannot be opened (kErrorFileNotFound when it does not exist).
  virtual Result<std::unique_ptr<RegistryKey>> OpenSubkey(const std::string& name) const = 0;

  // RegQueryValueExW of `name` as UTF-16 text, up to its first NUL: read
  // into kWideTextFirstBytes, and on kErrorMoreData into the size the call
  // reports plus 2, while that stays within kWideTextMostBytes. A larger
  // value gives kErrorMoreData; a missing one kErrorFileNotFound.
  virtual Result<std::u16string> QueryWideText(const std::u16string& name) const = 0;
  // RegOpenKeyExW of the subkey `name` with KEY_READ; its error as for
  // OpenSubkey.
  virtual Result<std::unique_ptr<RegistryKey>> OpenWideSubkey(const std::u16string& name) const = 0;
};

class Registry {
 public:
  virtual ~Registry() = default;
  // Opens `path` under `root` with KEY_READ in the process's own registry view;
  // RegOpenKeyExA's error when it cannot be opened (kErrorFileNotFound when
  // it does not exist, kErrorAccessDenied when it may not be read).
  virtual Result<std::unique_ptr<RegistryKey>> OpenKey(RegistryRoot root,
                                                       const std::string& path) = 0;
};

// The implementation linked into this program.
Registry& GetRegistry();

}  // namespace platform

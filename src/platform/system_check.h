// The 4D rendering component's system-check library: LoadLibraryA by file
// name, GetProcAddress, FreeLibrary.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform {

// A loaded library; unloaded on destruction.
class SystemCheckLibrary {
 public:
  virtual ~SystemCheckLibrary() = default;
  // Calls the exported function `entry`, which takes no arguments and returns
  // a 32-bit integer; nothing when the library has no such export.
  virtual std::optional<int32_t> Call(const std::string& entry) = 0;
};

class SystemCheck {
 public:
  virtual ~SystemCheck() = default;
  // Null when the library cannot be loaded.
  virtual std::unique_ptr<SystemCheckLibrary> Load(const std::string& fileName) = 0;
};

SystemCheck& GetSystemCheck();

}  // namespace platform

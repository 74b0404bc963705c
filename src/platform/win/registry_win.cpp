#include <windows.h>

#include "platform/registry.h"
#include "platform/win/scoped_handle.h"

namespace platform {
namespace {

HKEY RootHandle(RegistryRoot root) {
  switch (root) {
    case RegistryRoot::kCurrentUser:
      return HKEY_CURRENT_USER;
    case RegistryRoot::kClassesRoot:
      return HKEY_CLASSES_ROOT;
    case RegistryRoot::kLocalMachine:
      break;
  }
  return HKEY_LOCAL_MACHINE;
}

class WinRegistryKey : public RegistryKey {
 public:
  explicit WinRegistryKey(win::ScopedRegKey key) : key_(std::move(key)) {}

  RegistryData QueryValue(const std::string& name, uint32_t capacity) const override {
    RegistryData data;
    std::vector<uint8_t> buffer(capacity ? capacity : 1);
    DWORD type = 0;
    DWORD size = capacity;
    data.status = ::RegQueryValueExA(key_.Get(), name.c_str(), nullptr, &type, buffer.data(), &size);
    data.type = type;
    data.size = size;
    if (data.status == ERROR_SUCCESS) {
      buffer.resize(size < capacity ? size : capacity);
      data.bytes = std::move(buffer);
    }
    return data;
  }

 private:
  win::ScopedRegKey key_;
};

class WinRegistry : public Registry {
 public:
  std::unique_ptr<RegistryKey> OpenKey(RegistryRoot root, const std::string& path) override {
    HKEY key = nullptr;
    if (::RegOpenKeyExA(RootHandle(root), path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
      return nullptr;
    return std::make_unique<WinRegistryKey>(win::ScopedRegKey(key));
  }
};

}  // namespace

Registry& GetRegistry() {
  static WinRegistry registry;
  return registry;
}

}  // namespace platform

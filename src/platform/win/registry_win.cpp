#include <windows.h>

#include <algorithm>

#include "platform/registry.h"
#include "platform/win/grow_and_retry.h"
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
    std::vector<uint8_t> buffer(capacity ? capacity : 1);
    DWORD type = 0;
    DWORD size = capacity;
    const LONG status =
        ::RegQueryValueExA(key_.Get(), name.c_str(), nullptr, &type, buffer.data(), &size);
    // The size is the value's only when the call found it; else it is what
    // the caller passed in.
    if (status == ERROR_MORE_DATA) return RegistryData::Fail(kErrorMoreData, size);
    if (status != ERROR_SUCCESS) return RegistryData::Fail(static_cast<uint32_t>(status), 0);
    buffer.resize(size < capacity ? size : capacity);
    return RegistryData::Ok({type, std::move(buffer)}, size);
  }

  Result<std::string> EnumSubkey(uint32_t index, uint32_t capacity) const override {
    std::vector<char> buffer(capacity ? capacity : 1);
    DWORD length = capacity;
    const LONG status = ::RegEnumKeyExA(key_.Get(), index, buffer.data(), &length, nullptr,
                                        nullptr, nullptr, nullptr);
    if (status != ERROR_SUCCESS) return Result<std::string>::Fail(static_cast<uint32_t>(status));
    return Result<std::string>::Ok(
        std::string(buffer.data(), std::min<DWORD>(length, static_cast<DWORD>(buffer.size()))));
  }

  Result<std::unique_ptr<RegistryKey>> OpenSubkey(const std::string& name) const override {
    return Open(key_.Get(), name);
  }

  Result<std::u16string> QueryWideText(const std::u16string& name) const override {
    const auto* wideName = reinterpret_cast<const wchar_t*>(name.c_str());
    std::vector<uint8_t> buffer;
    DWORD size = 0;
    const Sized<Done> last = win::GrowAndRetry(
        kWideTextFirstBytes, win::Growth::kReportedSize, kWideTextMostBytes,
        [&](size_t capacity) {
          buffer.assign(capacity, 0);
          size = static_cast<DWORD>(capacity);
          const LONG status =
              ::RegQueryValueExW(key_.Get(), wideName, nullptr, nullptr, buffer.data(), &size);
          // Room for a terminating NUL the stored value may lack.
          if (status != ERROR_SUCCESS) {
            return Sized<Done>::Fail(static_cast<uint32_t>(status), size_t{size} + 2);
          }
          return Sized<Done>::Ok({}, size_t{size} + 2);
        });
    if (!last) return Result<std::u16string>::Fail(last.error());
    std::u16string text;
    for (size_t at = 0; at + 1 < size && at + 1 < buffer.size(); at += 2) {
      const char16_t unit = static_cast<char16_t>(buffer[at] | (buffer[at + 1] << 8));
      if (unit == 0) break;
      text.push_back(unit);
    }
    return Result<std::u16string>::Ok(std::move(text));
  }

  Result<std::unique_ptr<RegistryKey>> OpenWideSubkey(const std::u16string& name) const override {
    using Opened = Result<std::unique_ptr<RegistryKey>>;
    HKEY key = nullptr;
    const LONG status = ::RegOpenKeyExW(key_.Get(), reinterpret_cast<const wchar_t*>(name.c_str()),
                                        0, KEY_READ, &key);
    if (status != ERROR_SUCCESS) return Opened::Fail(static_cast<uint32_t>(status));
    return Opened::Ok(std::make_unique<WinRegistryKey>(win::ScopedRegKey(key)));
  }

  static Result<std::unique_ptr<RegistryKey>> Open(HKEY parent, const std::string& path) {
    using Opened = Result<std::unique_ptr<RegistryKey>>;
    HKEY key = nullptr;
    const LONG status = ::RegOpenKeyExA(parent, path.c_str(), 0, KEY_READ, &key);
    if (status != ERROR_SUCCESS) return Opened::Fail(static_cast<uint32_t>(status));
    return Opened::Ok(std::make_unique<WinRegistryKey>(win::ScopedRegKey(key)));
  }

 private:
  win::ScopedRegKey key_;
};

class WinRegistry : public Registry {
 public:
  Result<std::unique_ptr<RegistryKey>> OpenKey(RegistryRoot root,
                                               const std::string& path) override {
    return WinRegistryKey::Open(RootHandle(root), path);
  }
};

}  // namespace

Registry& GetRegistry() {
  static WinRegistry registry;
  return registry;
}

}  // namespace platform

#include <windows.h>

#include <cstdint>

#include "platform/version_resources.h"

namespace platform {
namespace {

class WinVersionResource : public VersionResource {
 public:
  explicit WinVersionResource(std::vector<uint8_t> buffer) : buffer_(std::move(buffer)) {}

  std::optional<std::vector<uint8_t>> QueryBlock(const std::string& subBlock) const override {
    void* value = nullptr;
    UINT length = 0;
    if (!::VerQueryValueA(buffer_.data(), subBlock.c_str(), &value, &length) || !value)
      return std::nullopt;
    // A damaged resource may point anywhere: take only what lies inside it.
    const uintptr_t begin = reinterpret_cast<uintptr_t>(buffer_.data());
    const uintptr_t end = begin + buffer_.size();
    const uintptr_t at = reinterpret_cast<uintptr_t>(value);
    if (at < begin || at > end || length > end - at) return std::nullopt;
    const uint8_t* first = buffer_.data() + (at - begin);
    return std::vector<uint8_t>(first, first + length);
  }

 private:
  std::vector<uint8_t> buffer_;
};

class WinVersionResources : public VersionResources {
 public:
  std::unique_ptr<VersionResource> Read(const std::string& path) override {
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeA(path.c_str(), &ignored);
    if (size == 0) return nullptr;
    std::vector<uint8_t> buffer(size);
    if (!::GetFileVersionInfoA(path.c_str(), 0, size, buffer.data())) return nullptr;
    return std::make_unique<WinVersionResource>(std::move(buffer));
  }
};

}  // namespace

VersionResources& GetVersionResources() {
  static WinVersionResources resources;
  return resources;
}

}  // namespace platform

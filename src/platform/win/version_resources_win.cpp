#include <windows.h>

#include <cstdint>

#include "platform/version_resources.h"
#include "platform/win/last_error.h"

namespace platform {
namespace {

class WinVersionResources : public VersionResources {
 public:
  Result<std::vector<uint8_t>> Read(const std::string& path) override {
    using Bytes = Result<std::vector<uint8_t>>;
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeA(path.c_str(), &ignored);
    if (size == 0) return Bytes::Fail(win::LastError());
    std::vector<uint8_t> buffer(size);
    if (!::GetFileVersionInfoA(path.c_str(), 0, size, buffer.data())) {
      return Bytes::Fail(win::LastError());
    }
    return Bytes::Ok(std::move(buffer));
  }
};

}  // namespace

VersionResources& GetVersionResources() {
  static WinVersionResources resources;
  return resources;
}

}  // namespace platform

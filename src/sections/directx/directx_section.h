// The version of DirectX, as its setup recorded it.
#pragma once

#include <string>

namespace sections::directx {

class DXInfo {
 public:
  DXInfo() = default;
  virtual ~DXInfo() = default;
  DXInfo(const DXInfo&) = delete;
  DXInfo& operator=(const DXInfo&) = delete;

  // "*** DirectX ***" with the registered version.
  std::string GetDirectXSection() const;
};

}  // namespace sections::directx

// The .NET Framework versions on the PC: those the runtime policy names and
// those their setups recorded.
#pragma once

#include <string>

namespace sections::dotnet {

class NetInfo {
 public:
  NetInfo() = default;
  virtual ~NetInfo() = default;
  NetInfo(const NetInfo&) = delete;
  NetInfo& operator=(const NetInfo&) = delete;

  // "*** Microsoft .NET Framework ***" with the policy list and the setup list.
  std::string GetDotNetSection() const;
};

}  // namespace sections::dotnet

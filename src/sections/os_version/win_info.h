// The operating-system section of the report.
#pragma once

#include <string>

namespace sections::os_version {

class WinInfo {
 public:
  virtual ~WinInfo() = default;

  // "*** Operating System *** " and its lines; "Cannot get OS information."
  // when the system cannot be identified.
  std::string GetOperatingSystemInfo();
};

}  // namespace sections::os_version

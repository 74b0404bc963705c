// The operating-system section of the report.
#pragma once

#include <string>

class WinInfo {
 public:
  virtual ~WinInfo() = default;

  // "*** Operating System *** " and its lines; "Cannot get OS information."
  // when the system cannot be identified.
  std::string GetOperatingSystemInfo();
};

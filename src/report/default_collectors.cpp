#include "report/section_collectors.h"

#include "sections/os/win_info.h"

SectionCollectors DefaultCollectors() {
  SectionCollectors collectors;
  collectors.operatingSystem = [] {
    WinInfo info;
    return info.GetOperatingSystemInfo();
  };
  return collectors;
}

// The primary display: EnumDisplaySettingsA with ENUM_CURRENT_SETTINGS.
#pragma once

#include <cstdint>

#include "platform/result.h"

namespace platform {

struct DisplayMode {
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t bitsPerPixel = 0;
  uint32_t frequency = 0;
};

class Display {
 public:
  virtual ~Display() = default;
  // The current mode of the primary display, or the GetLastError code when it
  // cannot be read (EnumDisplaySettingsA does not promise one; then 1).
  virtual Result<DisplayMode> CurrentMode() = 0;
};

Display& GetDisplay();

}  // namespace platform

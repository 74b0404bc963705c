// The primary display: EnumDisplaySettingsA with ENUM_CURRENT_SETTINGS.
#pragma once

#include <cstdint>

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
  // The current mode of the primary display; false when it cannot be read.
  virtual bool CurrentMode(DisplayMode& mode) = 0;
};

Display& GetDisplay();

}  // namespace platform

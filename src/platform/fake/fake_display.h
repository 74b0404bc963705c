// The primary display's current mode, when the test gives the machine one;
// without one the call fails with `modeError`.
#pragma once

#include <cstdint>

#include "platform/display.h"
#include "platform/win32_errors.h"

namespace fake {

class FakeDisplay : public platform::Display {
 public:
  platform::Result<platform::DisplayMode> CurrentMode() override {
    if (!hasMode) return platform::Result<platform::DisplayMode>::Fail(modeError);
    return platform::Result<platform::DisplayMode>::Ok(mode);
  }

  bool hasMode = false;
  platform::DisplayMode mode;
  uint32_t modeError = platform::kErrorInvalidParameter;

};

FakeDisplay& Display();

}  // namespace fake

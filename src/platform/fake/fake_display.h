// The primary display's current mode, when the test gives the machine one;
// without one the call fails with `modeError`.
#pragma once

#include <cstdint>

#include "platform/display.h"
#include "platform/fake/fault_point.h"

namespace fake {

class FakeDisplay : public platform::Display {
 public:
  platform::Result<platform::DisplayMode> CurrentMode() override {
    if (CallFails("display.CurrentMode"))
      return platform::Result<platform::DisplayMode>::Fail(kErrorInvalidParameter);
    if (!hasMode) return platform::Result<platform::DisplayMode>::Fail(modeError);
    return platform::Result<platform::DisplayMode>::Ok(mode);
  }

  bool hasMode = false;
  platform::DisplayMode mode;
  uint32_t modeError = kErrorInvalidParameter;

  static constexpr uint32_t kErrorInvalidParameter = 87;  // ERROR_INVALID_PARAMETER
};

FakeDisplay& Display();

}  // namespace fake

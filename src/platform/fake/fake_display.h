// The primary display's current mode, when the test gives the machine one.
#pragma once

#include "platform/display.h"

namespace fake {

class FakeDisplay : public platform::Display {
 public:
  bool CurrentMode(platform::DisplayMode& current) override {
    if (!hasMode) return false;
    current = mode;
    return true;
  }

  bool hasMode = false;
  platform::DisplayMode mode;
};

FakeDisplay& Display();

}  // namespace fake

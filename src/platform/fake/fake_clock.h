// A clock the test sets; sleeping moves the tick counter on.
#pragma once

#include "platform/clock.h"

namespace fake {

class FakeClock : public platform::Clock {
 public:
  uint32_t TickCount() override { return tick; }
  platform::LocalTime Now() override { return now; }
  void Sleep(uint32_t milliseconds) override {
    tick += milliseconds;
    slept += milliseconds;
  }

  uint32_t tick = 0;
  uint32_t slept = 0;
  platform::LocalTime now;
};

FakeClock& Clock();

}  // namespace fake

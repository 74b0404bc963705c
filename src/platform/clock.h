// Time: GetTickCount, GetLocalTime, Sleep.
#pragma once

#include <cstdint>

namespace platform {

struct LocalTime {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since start-up; wraps after 49.7 days.
  virtual uint32_t TickCount() = 0;
  virtual LocalTime Now() = 0;
  virtual void Sleep(uint32_t milliseconds) = 0;
};

Clock& GetClock();

}  // namespace platform

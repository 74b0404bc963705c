#include <windows.h>

#include "platform/clock.h"

namespace platform {
namespace {

class WinClock : public Clock {
 public:
  uint32_t TickCount() override { return ::GetTickCount(); }
  LocalTime Now() override {
    SYSTEMTIME time;
    ::GetLocalTime(&time);
    return {time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond};
  }
  void Sleep(uint32_t milliseconds) override { ::Sleep(milliseconds); }
};

}  // namespace

Clock& GetClock() {
  static WinClock clock;
  return clock;
}

}  // namespace platform

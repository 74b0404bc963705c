#include <windows.h>

#include "platform/display.h"
#include "platform/win/last_error.h"

namespace platform {
namespace {

// The narrow mode record as the oldest supported systems know it.
constexpr WORD kModeRecordSize = 156;
static_assert(sizeof(DEVMODEA) >= kModeRecordSize, "DEVMODEA holds the 156-byte record");

class WinDisplay : public Display {
 public:
  Result<DisplayMode> CurrentMode() override {
    DEVMODEA record = {};
    record.dmSize = kModeRecordSize;
    // Cleared first: the call does not always set a code of its own.
    ::SetLastError(ERROR_SUCCESS);
    if (!::EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &record))
      return Result<DisplayMode>::Fail(win::LastError());
    DisplayMode mode;
    mode.width = record.dmPelsWidth;
    mode.height = record.dmPelsHeight;
    mode.bitsPerPixel = record.dmBitsPerPel;
    mode.frequency = record.dmDisplayFrequency;
    return Result<DisplayMode>::Ok(mode);
  }
};

}  // namespace

Display& GetDisplay() {
  static WinDisplay display;
  return display;
}

}  // namespace platform

#include <windows.h>

#include "platform/display.h"

namespace platform {
namespace {

// The narrow mode record as the oldest supported systems know it.
constexpr WORD kModeRecordSize = 156;
static_assert(sizeof(DEVMODEA) >= kModeRecordSize, "DEVMODEA holds the 156-byte record");

class WinDisplay : public Display {
 public:
  bool CurrentMode(DisplayMode& mode) override {
    DEVMODEA record = {};
    record.dmSize = kModeRecordSize;
    if (!::EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &record)) return false;
    mode.width = record.dmPelsWidth;
    mode.height = record.dmPelsHeight;
    mode.bitsPerPixel = record.dmBitsPerPel;
    mode.frequency = record.dmDisplayFrequency;
    return true;
  }
};

}  // namespace

Display& GetDisplay() {
  static WinDisplay display;
  return display;
}

}  // namespace platform

// The progress tick: keeps the window alive and shows how far the gathering
// has come while the collectors block the window's thread.
#pragma once

#include <cstdint>

namespace common {

struct ProgressState {
  uint32_t lastShownTick = 0;  // tick count when the progress text was last shown
  int32_t dotCount = 0;        // length of the running-dots animation
  int32_t progressCurrent = 0; // gathering steps completed
  int32_t progressTotal = 0;   // gathering steps in all
};

// The one progress state of the program.
ProgressState& Progress();

// Shows the progress text at most every 200 ms unless forced.
void TickProgress(bool force);

// Discards pending keyboard and mouse input; a quit request is kept.
void PumpInputMessages();

// The dialog item that shows the progress and the report.
constexpr int kReportViewId = 1000;

// Shown before the first step and at the head of every progress text.
constexpr const char kWaitingText[] =
    "Gathering system information. \r\nThis may take several minutes. \r\nPlease wait... \r\n";

}  // namespace common

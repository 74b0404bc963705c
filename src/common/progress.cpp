#include "common/progress.h"

#include <string>

#include "common/report_text.h"
#include "platform/clock.h"
#include "platform/main_window.h"

namespace common {

namespace {
constexpr uint32_t kMinimumInterval = 200;
constexpr uint32_t kShownPause = 50;
}  // namespace

ProgressState& Progress() {
  static ProgressState state;
  return state;
}

void PumpInputMessages() {
  platform::MainWindow& window = platform::GetMainWindow();
  platform::QueuedMessage message;
  while (window.TakeInputMessage(message)) {
    if (message.message == platform::kWmQuit) {
      window.PostQuit(static_cast<int>(message.wParam));
      return;
    }
  }
}

void TickProgress(bool force) {
  ProgressState& state = Progress();
  platform::Clock& clock = platform::GetClock();
  if (!force && clock.TickCount() - state.lastShownTick < kMinimumInterval) return;

  PumpInputMessages();
  state.lastShownTick = clock.TickCount();

  ++state.dotCount;
  std::string dots(state.dotCount > 0 ? static_cast<size_t>(state.dotCount) : 0, '.');
  dots += "     " + IntToText(state.dotCount);
  if (state.dotCount > 10) state.dotCount = 0;

  std::string text = std::string(kWaitingText) + "\r\n";
  if (state.progressCurrent != 0 && state.progressTotal != 0) {
    text += "Progress: " + IntToText(state.progressCurrent) + " of " +
            IntToText(state.progressTotal) + " " + dots + "\r\n";
  }
  platform::GetMainWindow().ShowItemText(kReportViewId, text);
  clock.Sleep(kShownPause);
}

}  // namespace common

// The program's main window as the gathering sees it: its input queue and its
// dialog items. Does nothing while no main window exists.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

constexpr uint32_t kWmQuit = 0x12;

struct QueuedMessage {
  uint32_t message = 0;
  uintptr_t wParam = 0;
};

class MainWindow {
 public:
  virtual ~MainWindow() = default;
  // PeekMessageA with PM_REMOVE | PM_QS_INPUT: takes one pending keyboard,
  // mouse or raw-input message (or WM_QUIT) off the thread's queue.
  virtual bool TakeInputMessage(QueuedMessage& message) = 0;
  virtual void PostQuit(int exitCode) = 0;
  // SetWindowTextA on the dialog item `id`, then UpdateWindow on it.
  virtual void ShowItemText(int id, const std::string& text) = 0;
};

MainWindow& GetMainWindow();

}  // namespace platform

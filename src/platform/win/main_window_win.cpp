#include "platform/win/main_window_win.h"

#include "platform/main_window.h"

namespace platform {
namespace {

HWND g_mainWindow = nullptr;

class WinMainWindow : public MainWindow {
 public:
  bool TakeInputMessage(QueuedMessage& message) override {
    if (!g_mainWindow) return false;
    MSG msg;
    // Every window of the thread: clicks on the buttons must go as well.
    if (!::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE | PM_QS_INPUT)) return false;
    message.message = msg.message;
    message.wParam = msg.wParam;
    return true;
  }
  void PostQuit(int exitCode) override { ::PostQuitMessage(exitCode); }
  void ShowItemText(int id, const std::string& text) override {
    if (!g_mainWindow) return;
    HWND item = ::GetDlgItem(g_mainWindow, id);
    if (!item) return;
    ::SetWindowTextA(item, text.c_str());
    ::UpdateWindow(item);
  }
};

}  // namespace

void win::SetMainWindowHandle(HWND window) { g_mainWindow = window; }

MainWindow& GetMainWindow() {
  static WinMainWindow window;
  return window;
}

}  // namespace platform

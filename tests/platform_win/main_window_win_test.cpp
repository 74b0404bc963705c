// The main window as the progress tick reaches it: the text of item 1000 and
// the input messages waiting in the thread's queue.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/main_window.h"
#include "platform/win/main_window_win.h"
#include "platform/win/scoped_handle.h"

namespace {

struct WindowTraits {
  using Handle = HWND;
  static Handle Invalid() { return nullptr; }
  static bool IsValid(Handle h) { return h != nullptr; }
  static void Close(Handle h) { ::DestroyWindow(h); }
};
using ScopedWindow = platform::win::ScopedGeneric<WindowTraits>;

class MainWindowWinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    owner_ = ScopedWindow(::CreateWindowExA(0, "STATIC", "main", WS_OVERLAPPEDWINDOW, 0, 0, 400,
                                            300, nullptr, nullptr, nullptr, nullptr));
    window_ = owner_.Get();
    ASSERT_NE(window_, nullptr);
    edit_ = ::CreateWindowExA(0, "EDIT", "", WS_CHILD | ES_MULTILINE, 0, 0, 300, 200, window_,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(1000)), nullptr, nullptr);
    ASSERT_NE(edit_, nullptr);
    platform::win::SetMainWindowHandle(window_);
    Drain();
  }
  void TearDown() override {
    platform::win::SetMainWindowHandle(nullptr);
    owner_.Close();
  }
  // Dispatched, so that painting is done and WM_PAINT stops coming.
  static void Drain() {
    MSG msg;
    for (int i = 0; i < 1000 && ::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i)
      ::DispatchMessageA(&msg);
  }
  std::string EditText() const {
    char text[256] = {};
    ::GetWindowTextA(edit_, text, sizeof text);
    return text;
  }

  ScopedWindow owner_;
  HWND window_ = nullptr;
  HWND edit_ = nullptr;
  platform::MainWindow& main_ = platform::GetMainWindow();
};

TEST_F(MainWindowWinTest, ShowItemTextReplacesTheWholeText) {
  main_.ShowItemText(1000, "first text that is long");
  main_.ShowItemText(1000, "Progress: 1 of 24 .     1\r\n");
  EXPECT_EQ(EditText(), "Progress: 1 of 24 .     1\r\n");
}

TEST_F(MainWindowWinTest, MissingItemIsIgnored) {
  main_.ShowItemText(1234, "nowhere");
  EXPECT_EQ(EditText(), "");
}

// Keyboard input arrives through the system's input queue, as a technician's
// key presses do; a message posted by a program is no input and stays.
TEST_F(MainWindowWinTest, TakesKeyboardInputAndLeavesPostedMessages) {
  ::ShowWindow(window_, SW_SHOW);
  ::SetForegroundWindow(window_);
  ::SetFocus(window_);
  Drain();
  ASSERT_TRUE(::PostMessageA(window_, WM_USER + 5, 7, 0));
  INPUT keys[2] = {};
  keys[0].type = keys[1].type = INPUT_KEYBOARD;
  keys[0].ki.wVk = keys[1].ki.wVk = VK_F5;
  keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
  ASSERT_EQ(::SendInput(2, keys, sizeof(INPUT)), 2u);

  std::vector<platform::QueuedMessage> taken;
  platform::QueuedMessage message;
  for (int wait = 0; wait < 100 && taken.size() < 2; ++wait) {
    while (main_.TakeInputMessage(message)) taken.push_back(message);
    if (taken.size() < 2) ::Sleep(10);
  }
  ASSERT_EQ(taken.size(), 2u);
  EXPECT_EQ(taken[0].message, static_cast<uint32_t>(WM_KEYDOWN));
  EXPECT_EQ(taken[0].wParam, static_cast<uintptr_t>(VK_F5));
  EXPECT_EQ(taken[1].message, static_cast<uint32_t>(WM_KEYUP));

  MSG msg;
  ASSERT_TRUE(::PeekMessageA(&msg, nullptr, WM_USER, WM_USER + 10, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 7u);
}

TEST(MainWindowWinNoWindowTest, NothingHappensWithoutAMainWindow) {
  platform::win::SetMainWindowHandle(nullptr);
  platform::QueuedMessage message;
  EXPECT_FALSE(platform::GetMainWindow().TakeInputMessage(message));
  platform::GetMainWindow().ShowItemText(1000, "ignored");
}

}  // namespace

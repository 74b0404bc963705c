#include "platform/fake/fake_main_window.h"

#include "platform/fake/fake_reset.h"

namespace fake {
namespace {
const ResetRegistration kReset([] { MainWindow() = FakeMainWindow(); });
}  // namespace

bool FakeMainWindow::TakeInputMessage(platform::QueuedMessage& message) {
  if (!exists || queue.empty()) return false;
  message = queue.front();
  queue.pop_front();
  return true;
}

void FakeMainWindow::ShowItemText(int id, const std::string& text) {
  if (!exists) return;
  shownItems.push_back(id);
  shownTexts.push_back(text);
}

FakeMainWindow& MainWindow() {
  static FakeMainWindow window;
  return window;
}

}  // namespace fake

platform::MainWindow& platform::GetMainWindow() { return fake::MainWindow(); }

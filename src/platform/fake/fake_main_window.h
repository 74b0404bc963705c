// A main window whose queue the test fills and whose shown texts it reads.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/main_window.h"

namespace fake {

class FakeMainWindow : public platform::MainWindow {
 public:
  bool TakeInputMessage(platform::QueuedMessage& message) override;
  void PostQuit(int exitCode) override { postedQuits.push_back(exitCode); }
  void ShowItemText(int id, const std::string& text) override;

  bool exists = true;
  std::deque<platform::QueuedMessage> queue;
  std::vector<int> postedQuits;
  std::vector<std::string> shownTexts;  // every text shown in item 1000, in order
  std::vector<int> shownItems;
};

FakeMainWindow& MainWindow();

}  // namespace fake

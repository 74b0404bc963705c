#include "app/dialog_layout.h"

namespace app {

namespace {
int Percent(int size, int percent) { return static_cast<int>(percent * static_cast<double>(size) / 100.0); }
}  // namespace

DialogLayout ComputeDialogLayout(int clientWidth, int clientHeight) {
  const int x0 = Percent(clientWidth, 2);
  const int y0 = Percent(clientHeight, 2);
  const int buttonWidth = Percent(clientWidth, 20);
  const int buttonHeight = Percent(clientHeight, 8);
  const int gap = Percent(clientWidth, 4);
  const int wideGap = Percent(clientWidth, 8);

  DialogLayout layout;
  layout.sendMail = {x0, y0, buttonWidth, buttonHeight};
  layout.saveAs = {x0 + (buttonWidth + gap), y0, buttonWidth, buttonHeight};
  layout.copyToClipboard = {x0 + 2 * (buttonWidth + gap), y0, buttonWidth, buttonHeight};
  layout.exit = {layout.copyToClipboard.x + buttonWidth + wideGap, y0, buttonWidth, buttonHeight};
  layout.reportView = {x0, 2 * y0 + buttonHeight, Percent(clientWidth, 96), Percent(clientHeight, 86)};
  return layout;
}

}  // namespace app

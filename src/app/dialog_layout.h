// Where the dialog's controls go for a client area of a given size.
#pragma once

namespace app {

struct ControlRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

struct DialogLayout {
  ControlRect sendMail;
  ControlRect saveAs;
  ControlRect copyToClipboard;
  ControlRect exit;
  ControlRect reportView;
};

// Proportions of the client area, each cut towards zero.
DialogLayout ComputeDialogLayout(int clientWidth, int clientHeight);

// The dialog cannot be made smaller than this, in pixels.
constexpr int kMinimumTrackWidth = 500;
constexpr int kMinimumTrackHeight = 500;

}  // namespace app

// The application: registers the common controls and runs the dialog; the
// program ends when the dialog closes.
#pragma once

#include <windows.h>

namespace app {

class CDiagSnapApp {
 public:
  // Runs the dialog to its end. False: there is nothing to run afterwards.
  bool InitInstance(HINSTANCE instance);
};

}  // namespace app

// Tells the platform layer which window is the program's main window.
#pragma once

#include <windows.h>

namespace platform::win {

// Null while no main window exists.
void SetMainWindowHandle(HWND window);

}  // namespace platform::win

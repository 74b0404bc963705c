// The gathered report handed to the report view.
#pragma once

#include <windows.h>

#include <string>

namespace app {

// Shows `report` in the report view (item 1000) of `dialog`. The view keeps a
// UTF-16 copy of its own; the narrow text is let go before the view takes
// its copy, so that a large report is held twice at most, not three times.
void ShowReport(HWND dialog, std::string report);

}  // namespace app

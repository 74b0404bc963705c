// The report view's text leaving the program: saved to a file or copied to
// the clipboard. `dialog` is the main dialog, owner of every box shown.
#pragma once

#include <windows.h>

#include <string>

namespace app {

// What the report view (item 1000) shows now.
std::string ViewText(HWND dialog);

// Writes the view's text to `path`; tells the user when that fails.
void SaveViewText(HWND dialog, const std::string& path);

// The save-error box, with only an OK button and no icon.
void ShowSaveError(HWND dialog);

// Asks where to save the view's text, proposing diagsnap.txt, and saves it
// there, replacing an existing file without asking.
void SaveAs(HWND dialog);

// Puts the view's text on the clipboard as CF_TEXT; does nothing when the
// clipboard is busy.
void CopyToClipboard(HWND dialog);

}  // namespace app

// What the Save As dialog proposes, and what it says when saving fails.
#pragma once

#include <string>

namespace app {

constexpr const char kSaveDefaultExtension[] = "txt";
constexpr const char kSaveProposedName[] = "diagsnap.txt";
// Pairs of description and pattern, each item ended by "|", the list by "||".
constexpr const char kSaveFilter[] = "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||";

constexpr const char kSaveErrorText[] =
    "Cannot save file.\r\nCheck if the destination path is not write-protected.\r\n"
    "Ensure that you have rights to write to selected location.\r\nOr choose another location.";
constexpr const char kSaveErrorTitle[] = "Error";

// The file dialog wants each item ended by a NUL and the list by two: every
// "|" becomes a NUL. The returned string holds those NULs in its size.
std::string FileDialogFilter(const std::string& barSeparated);

}  // namespace app

// Where Windows lives, how the program was started and where it runs.
#pragma once

#include <string>

namespace sections::directories {

// "<label> directory = " and the folder's path indented on the next line;
// empty when the folder cannot be resolved.
std::string SpecialFolderLine(const std::string& label, int csidl);

// "*** Directories ***" with the Windows and system folders, the program's
// path and the working directory.
std::string Section();

}  // namespace sections::directories

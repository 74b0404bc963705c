// The version of Windows Installer.
#pragma once

#include <string>

namespace sections::windows_installer {

// "*** Windows Installer (MSI Installer) ***" with the file version of msi.dll.
std::string Section();

}  // namespace sections::windows_installer

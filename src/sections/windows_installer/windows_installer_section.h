// The version of Windows Installer.
#pragma once

#include <string>

// "*** Windows Installer (MSI Installer) ***" with the file version of msi.dll.
std::string GetWindowsInstallerSection();

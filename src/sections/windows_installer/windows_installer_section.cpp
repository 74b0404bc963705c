#include "sections/windows_installer/windows_installer_section.h"

#include "platform/libraries.h"
#include "sections/shared/module_version.h"

namespace sections::windows_installer {

using sections::shared::CModuleVersion;

std::string Section() {
  std::string text = "*** Windows Installer (MSI Installer) *** \r\n";
  // Named by its full path so that no msi.dll beside this program is loaded.
  const std::string systemFolder = platform::GetLibraries().SystemFolder().value_or("");
  CModuleVersion version;
  if (!systemFolder.empty() && version.Read(systemFolder + "\\msi.dll"))
    text += "Version (major.minor.build.subbuild): " + version.FileVersionText();
  else
    text += "Version: unknown";
  return text + "\r\n";
}

}  // namespace sections::windows_installer

#include "sections/installed_software/installed_software.h"

#include "config/installed_software.h"
#include "sections/shared/uninstall_entries.h"

namespace sections::installed_software {

using sections::shared::ContainsAny;
using sections::shared::ForEachUninstallEntry;
using sections::shared::UninstallEntry;
using sections::shared::UninstallLine;

std::string Section() {
  std::string text = "*** Installed Software Information ***\r\n\r\n";
  ForEachUninstallEntry([&text](const UninstallEntry& entry) {
    if (ContainsAny(entry.publisher.value_or(""), config::kSoftwarePublishers) ||
        ContainsAny(entry.displayName.value_or(""), config::kSoftwareDisplayNames))
      text += UninstallLine(entry) + "\r\n";
  });
  return text;
}

}  // namespace sections::installed_software

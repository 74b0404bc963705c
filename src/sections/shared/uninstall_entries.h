// The uninstall entries of installed programs, as the installed-software and
// runtime-redistributables sections read them.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace sections::shared {

// Each value as text; nothing when it could not be read.
struct UninstallEntry {
  std::optional<std::string> publisher;
  std::optional<std::string> displayName;
  std::optional<std::string> displayVersion;
  std::optional<std::string> version;
  std::optional<std::string> installDate;
};

// Calls `visit` for every subkey of HKLM
// Software\Microsoft\Windows\CurrentVersion\Uninstall that can be opened, in
// registry order, ticking the progress before each index. A subkey whose name
// does not fit the buffer is skipped; any other enumeration failure ends the
// list.
void ForEachUninstallEntry(const std::function<void(const UninstallEntry&)>& visit);

// The display name, " ", then the version and install date parts.
std::string UninstallLine(const UninstallEntry& entry);

// Whether `text` contains any of `parts`, case-sensitively.
template <typename Parts>
bool ContainsAny(const std::string& text, const Parts& parts) {
  for (const char* part : parts)
    if (text.find(part) != std::string::npos) return true;
  return false;
}

}  // namespace sections::shared

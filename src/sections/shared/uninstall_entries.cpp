#include "sections/shared/uninstall_entries.h"

#include <memory>

#include "common/progress.h"
#include "common/registry_readers.h"
#include "platform/registry.h"

namespace sections::shared {

using common::RegistryDwordOf;
using common::RegistryTextAt;
using common::TickProgress;

namespace {

constexpr char kUninstallKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
constexpr uint32_t kNameCapacity = 512;
constexpr uint32_t kValueCapacity = 512;

// Installers write a numeric Version as major << 24 | minor << 16 | build.
std::string PackedVersionText(uint32_t version) {
  return std::to_string(version >> 24) + "." + std::to_string((version >> 16) & 0xFF) + "." +
         std::to_string(version & 0xFFFF);
}

// A value's text: its bytes up to the first NUL. A DWORD is a number, not
// text, so it is written in decimal (a Version in its dotted form).
std::optional<std::string> ReadText(const platform::RegistryKey& key, const char* name,
                                    bool packedVersion = false) {
  const platform::RegistryData data = key.QueryValue(name, kValueCapacity);
  if (!data) return std::nullopt;
  if (data->type == platform::kRegDword && data->bytes.size() == sizeof(uint32_t)) {
    const uint32_t number = RegistryDwordOf(data->bytes);
    return packedVersion ? PackedVersionText(number) : std::to_string(number);
  }
  return RegistryTextAt(data->bytes);
}

UninstallEntry ReadEntry(const platform::RegistryKey& key) {
  UninstallEntry entry;
  entry.publisher = ReadText(key, "Publisher");
  entry.displayName = ReadText(key, "DisplayName");
  entry.displayVersion = ReadText(key, "DisplayVersion");
  entry.version = ReadText(key, "Version", true);
  entry.installDate = ReadText(key, "InstallDate");
  return entry;
}

}  // namespace

void ForEachUninstallEntry(const std::function<void(const UninstallEntry&)>& visit) {
  const platform::Result<std::unique_ptr<platform::RegistryKey>> opened =
      platform::GetRegistry().OpenKey(platform::RegistryRoot::kLocalMachine, kUninstallKey);
  if (!opened) return;
  const platform::RegistryKey& uninstall = **opened;
  for (uint32_t index = 0;; ++index) {
    TickProgress(false);
    const platform::Result<std::string> subkey = uninstall.EnumSubkey(index, kNameCapacity);
    // A name too long for the buffer costs its own entry only.
    if (subkey.error() == platform::kErrorMoreData) continue;
    // Any other failure ends the list: once the key is deleted (or its
    // handle goes bad) every later index fails the same way, so skipping on
    // to the next index would never reach the end of the list.
    if (!subkey) break;
    const platform::Result<std::unique_ptr<platform::RegistryKey>> key =
        uninstall.OpenSubkey(*subkey);
    if (key) visit(ReadEntry(**key));
  }
}

std::string UninstallLine(const UninstallEntry& entry) {
  std::string line = entry.displayName.value_or("") + " ";
  if (entry.displayVersion)
    line += " ; Version: " + *entry.displayVersion;
  else if (entry.version)
    line += " ; Version: " + *entry.version;
  if (entry.installDate) line += " ; Install date: " + *entry.installDate;
  return line;
}

}  // namespace sections::shared

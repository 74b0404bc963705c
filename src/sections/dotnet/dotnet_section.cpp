#include "sections/dotnet/dotnet_section.h"

#include <cstdint>

#include "common/registry_readers.h"
#include "common/report_text.h"
#include "sections/dotnet/dotnet_release_names.h"

namespace sections::dotnet {

using common::IntToText;
using common::ReadRegistryDword;
using common::ReadRegistryString;

namespace {

constexpr char kPolicyKey[] = "SOFTWARE\\Microsoft\\.NETFramework\\policy\\";
constexpr char kSetupKey[] = "SOFTWARE\\Microsoft\\NET Framework Setup\\NDP\\";

struct PolicyRow {
  const char* key;
  const char* valueName;
  const char* label;
};

constexpr PolicyRow kPolicyRows[] = {
    {"v1.0", "3705", ".NET 1.0: "},   {"v1.1", "4322", ".NET 1.1: "},
    {"v2.0", "50215", ".NET 2.0: "},  {"v2.0", "50727", ".NET 2.0: "},
    {"v4.0", "30319", ".NET 4.0: "},
};

std::string PolicyText(const char* key, const char* valueName) {
  return ReadRegistryString(platform::RegistryRoot::kLocalMachine,
                            std::string(kPolicyKey) + key, valueName);
}

uint32_t SetupDword(const std::string& key, const char* valueName) {
  return ReadRegistryDword(kSetupKey + key, valueName);
}

bool Installed(const std::string& key) { return SetupDword(key, "Install") == 1; }

bool SetupSucceeded(const std::string& key) {
  return SetupDword(key + "\\Setup", "InstallSuccess") == 1;
}

// "SP<n>; " for a service pack above 0.
std::string ServicePackPart(const std::string& key) {
  const uint32_t servicePack = SetupDword(key, "SP");
  return servicePack > 0 ? "SP" + IntToText(static_cast<int>(servicePack)) + "; " : "";
}

// "v<Version>" when the key records a version.
std::string VersionPart(const std::string& key) {
  const std::string version =
      ReadRegistryString(platform::RegistryRoot::kLocalMachine, kSetupKey + key, "Version");
  return version.empty() ? "" : "v" + version;
}

std::string InstalledLine(const std::string& key, const std::string& label) {
  return label + ServicePackPart(key) + VersionPart(key) + "\r\n";
}

// A version recorded either by its own key or, failing that, by its setup.
std::string StandardGroup(const std::string& key, const std::string& label) {
  if (Installed(key)) return InstalledLine(key, label);
  if (SetupSucceeded(key)) return label + VersionPart(key + "\\Setup") + "\r\n";
  return "";
}

// Version 4 records itself by its setup and by its full profile, each apart;
// the full profile of "v4" also names the release.
std::string VersionFourGroup(const std::string& key, bool withRelease) {
  const std::string label = ".NET 4.0; ";
  if (Installed(key)) return InstalledLine(key, label);
  std::string text;
  if (SetupSucceeded(key)) text += label + VersionPart(key + "\\Setup") + "\r\n";
  const std::string full = key + "\\Full";
  if (Installed(full)) {
    text += label + VersionPart(full) + "\r\n";
    if (withRelease) {
      const uint32_t release = SetupDword(full, "Release");
      if (release >= 1) text += DotNetReleaseName(release) + "\r\n";
    }
  }
  return text;
}

std::string SetupList() {
  std::string text;
  if (Installed("v1.1.4322")) text += ".NET 1.1; " + ServicePackPart("v1.1.4322") + "v1.1.4322\r\n";
  if (Installed("v2.0.50215")) text += ".NET 2.0: v2.0.50215\r\n";
  if (Installed("v2.0.50727"))
    text += ".NET 2.0; " + ServicePackPart("v2.0.50727") + "v2.0.50727\r\n";
  text += StandardGroup("v3.0", ".NET 3.0; ");
  text += StandardGroup("v3.5", ".NET 3.5; ");
  text += VersionFourGroup("v4", true);
  text += VersionFourGroup("v4.0", false);
  text += StandardGroup("v4.1", ".NET 4.1; ");
  text += StandardGroup("v4.5", ".NET 4.5; ");
  return text;
}

}  // namespace

std::string NetInfo::GetDotNetSection() const {
  std::string text =
      "*** Microsoft .NET Framework *** \r\n"
      "\r\n"
      "Pre-Installed versions (HKLM\\SOFTWARE\\Microsoft\\.NETFramework\\policy\\) : \r\n";
  for (const PolicyRow& row : kPolicyRows) {
    const std::string value = PolicyText(row.key, row.valueName);
    if (!value.empty()) text += row.label + value + "\r\n";
  }
  text += "Setup versions (HKLM\\SOFTWARE\\Microsoft\\NET Framework Setup\\NDP\\) : \r\n";
  return text + SetupList();
}

}  // namespace sections::dotnet

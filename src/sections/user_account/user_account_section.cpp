#include "sections/user_account/user_account_section.h"

#include <cstring>
#include <memory>

#include "platform/registry.h"
#include "sections/user_account/user_rights.h"

namespace sections::user_account {

namespace {

constexpr char kPolicyKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Policies\\System";

// Only a full four-byte value counts: a shorter one says nothing about the
// prompt, so it is treated as unreadable.
std::optional<uint32_t> ReadConsentPromptBehaviorAdmin() {
  const platform::Result<std::unique_ptr<platform::RegistryKey>> key =
      platform::GetRegistry().OpenKey(platform::RegistryRoot::kLocalMachine, kPolicyKey);
  if (!key) return std::nullopt;
  const platform::RegistryData data = (*key)->QueryValue("ConsentPromptBehaviorAdmin", 4);
  if (!data || data->bytes.size() != 4) return std::nullopt;
  return static_cast<uint32_t>(data->bytes[0]) | static_cast<uint32_t>(data->bytes[1]) << 8 |
         static_cast<uint32_t>(data->bytes[2]) << 16 | static_cast<uint32_t>(data->bytes[3]) << 24;
}

std::string PrivilegeLine(int level) {
  switch (level) {
    case kPrivilegeGuest:
      return "User privilegies: Guest\r\n";
    case kPrivilegeUser:
      return "User privilegies: User\r\n";
    case kPrivilegeAdministrator:
      return "User privilegies: Administrator\r\n";
    default:
      return "User privilegies: unknown\r\n";
  }
}

}  // namespace

std::string UacLines(int elevationType, std::optional<uint32_t> consentPromptBehaviorAdmin) {
  std::string text;
  switch (elevationType) {
    case kElevationFull:
    case kElevationLimited:
      text = "UAC: ON\r\n";
      break;
    case kElevationDefault:
      return "UAC: OFF\r\n";
    default:
      text = "UAC: status unknown\r\n";
      break;
  }
  // Only "never notify" lets the scanner software start without a prompt.
  if (consentPromptBehaviorAdmin && *consentPromptBehaviorAdmin == 0)
    return text + "UAC level: OK\r\n";
  return text + "UAC level: Please turn off Windows UAC or set its value to Never notify.\r\n";
}

std::string Section() {
  const int level = GetPrivilegeLevel();
  std::string text = "*** User account ***\r\n" + PrivilegeLine(level);
  if (level != kPrivilegeAdministrator)
    text += "WARNING. Please ensure that is used user account with Administrator privilegies.\r\n";
  const std::optional<uint32_t> consent = ReadConsentPromptBehaviorAdmin();
  if (GetPrivilegeLevel() == kPrivilegeAdministrator && IsVistaOrLater())
    text += UacLines(GetElevationType(), consent);
  return text;
}

}  // namespace sections::user_account

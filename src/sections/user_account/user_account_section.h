// The privilege level of the logged-on user and whether User Account Control
// would stand in the scanner software's way.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace sections::user_account {

// The UAC lines for an administrator on Windows Vista or later, from the
// token's elevation type and the ConsentPromptBehaviorAdmin policy (nothing
// when the policy cannot be read).
std::string UacLines(int elevationType, std::optional<uint32_t> consentPromptBehaviorAdmin);

// "*** User account ***" with the privilege level, its warning and the UAC
// lines.
std::string Section();

}  // namespace sections::user_account

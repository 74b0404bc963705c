// Whether the firmware boots with secure boot on.
#pragma once

#include <string>

namespace sections::secure_boot {

// "Secure boot enabled." and CR LF when the firmware reports it on; empty
// otherwise.
std::string Section();

}  // namespace sections::secure_boot

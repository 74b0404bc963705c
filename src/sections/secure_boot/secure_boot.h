// Whether the firmware boots with secure boot on.
#pragma once

#include <string>

// "Secure boot enabled." and CR LF when the firmware reports it on; empty
// otherwise.
std::string SecureBootLine();

// The current display mode as both the inventory and the summary print it,
// up to its closing parenthesis; each adds its own line end.
#pragma once

#include <string>

#include "platform/display.h"

namespace sections::wmi {

std::string VideoSettingsText(const platform::DisplayMode& mode);

}  // namespace sections::wmi

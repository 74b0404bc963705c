// The main window's title: the caption and this program's version.
#pragma once

#include <string>

namespace app {

std::string WindowTitle();

}  // namespace app

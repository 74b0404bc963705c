// The version of Internet Explorer, as its setup recorded it.
#pragma once

#include <string>

namespace sections::internet_explorer {

// "*** Internet Explorer ***" with the registered version.
std::string Section();

}  // namespace sections::internet_explorer

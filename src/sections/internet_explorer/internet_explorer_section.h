// The version of Internet Explorer, as its setup recorded it.
#pragma once

#include <string>

// "*** Internet Explorer ***" with the registered version.
std::string GetInternetExplorerSection();

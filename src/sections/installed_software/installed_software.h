// The maker's and its partners' installed products, in registry order.
#pragma once

#include <string>

std::string InstalledSoftwareSection();

// The maker's and its partners' installed products, in registry order.
#pragma once

#include <string>

namespace sections::installed_software {

std::string Section();

}  // namespace sections::installed_software

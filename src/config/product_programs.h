// The product's programs: its executables and services. A crash, a hang or
// a crash dump of one of them is a fault of the product.
#pragma once

#include <array>

namespace config {

// File names, compared without regard to case.
constexpr std::array<const char*, 5> kProductPrograms = {
    "Lumora.exe", "LumoraLauncher.exe", "LumoraService.exe", "LumoraUpdate.exe", "LumoraSvc.exe",
};

}  // namespace config

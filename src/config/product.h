// The scanning product as this program finds it on the PC.
#pragma once

#include <array>

namespace config {

// One registry key per product edition, in the order their log files print.
constexpr std::array<const char*, 3> kProductEditionKeys = {
    "SOFTWARE\\KORAVEL\\Lumora II",
    "SOFTWARE\\KORAVEL\\Lumora II Glide",
    "SOFTWARE\\KORAVEL\\Lumora II QX2",
};

// Held by the scanning software while it runs.
constexpr const char kProductMutexName[] = "LumoraII_SingleInstanceMutex";

}  // namespace config

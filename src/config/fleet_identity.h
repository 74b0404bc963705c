// What tells one scanner PC from another in its reports.
#pragma once

#include <array>

namespace config {

// The scanner's USB vendor ids as the USB tree prints them ("VID=1fc9").
constexpr std::array<const char*, 1> kScannerUsbVendorIds = {"1fc9"};

// The installed-software line of the product begins with its name.
constexpr char kProductSoftwareName[] = "Lumora II";

}  // namespace config

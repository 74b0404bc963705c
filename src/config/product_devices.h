// The product's devices as the device listings and the USB tree name them:
// the scanner and its probes, the footswitch, and what their names hold.
// Support's triage ranks a device's problem by these.
#pragma once

#include <array>

namespace config {

struct ProductUsbDevice {
  const char* vendorId;   // four lower-case hexadecimal digits
  const char* productId;  // four lower-case hexadecimal digits
  bool scanner;           // the scanner or a probe, not an accessory
};

constexpr std::array<ProductUsbDevice, 5> kProductUsbDevices = {{
    {"1fc9", "2017", true},   // Lumora II probe
    {"1fc9", "2018", true},   // Lumora II Glide probe
    {"1fc9", "2019", true},   // Lumora II QX2 probe
    {"1fc9", "2021", true},   // scanner dock
    {"1fc9", "2020", false},  // footswitch
}};

// Substrings of a device description that name a device of the product.
constexpr std::array<const char*, 3> kProductDeviceNames = {"Lumora", "KORAVEL", "Ultrasound"};

}  // namespace config

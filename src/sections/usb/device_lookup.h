// The device node a USB driver key names, found in the configuration
// manager's tree.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace sections::usb {

// The walk gives up past this many steps or below this depth, so that a
// tree that loops or runs deep cannot hold the report.
constexpr size_t kMaxDeviceTreeSteps = 20000;
constexpr int kMaxDeviceTreeDepth = 64;

// Driver keys compare without regard to case, a double-byte character of
// the ANSI code page as a whole.
bool SameDriverKey(const std::string& a, const std::string& b);

// The device description (or, with `wantId`, the instance id) of the first
// node in depth-first pre-order whose driver key is `driverKey`; nothing
// when there is none or its value cannot be read.
std::optional<std::string> FindDeviceByDriverKey(const std::string& driverKey, bool wantId);

}  // namespace sections::usb

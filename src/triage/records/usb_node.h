// The USB tree's lines as nodes: "USB Root Hub: " controller "; " id, then
// per port, six blanks a level, "USB Hub: " or "USB Device: ", the
// descriptor's ids ("VID=%4.4x; PID=%4.4x; ") and its strings.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace triage {

struct UsbNode {
  enum class Kind { kRootHub, kHub, kDevice };
  Kind kind = Kind::kDevice;
  size_t blanks = 0;  // leading blanks
  size_t level = 0;   // blanks / six: the root hub 0, its ports 1, ...
  std::string_view name;  // a hub's name, up to "; "
  std::string vendorId;   // four hex digits, lower case; empty when not given
  std::string productId;
  std::string_view serial;  // "SerialNumber[nn]=" up to ";"; empty when not given
};

// Nothing for a line that is not a tree line.
std::optional<UsbNode> ParseUsbNode(std::string_view line);

}  // namespace triage

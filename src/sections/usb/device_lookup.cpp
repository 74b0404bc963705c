#include "sections/usb/device_lookup.h"

#include <cctype>

#include "common/byte_view.h"
#include "platform/code_page.h"
#include "platform/device_setup.h"

namespace sections::usb {
namespace {

// The configuration manager's answers fit this room.
constexpr uint32_t kLookupBuffer = 200;

std::optional<std::string> TextProperty(platform::DeviceSetup& setup, platform::DevNode node,
                                        uint32_t property) {
  const auto value = setup.NodeProperty(node, property, kLookupBuffer);
  if (!value) return std::nullopt;
  return common::ByteView(*value).TextAt(0);
}

std::optional<platform::DevNode> FindNode(platform::DeviceSetup& setup,
                                          const std::string& driverKey) {
  const auto root = setup.RootNode();
  if (!root) return std::nullopt;
  platform::DevNode node = *root;
  int depth = 0;
  size_t steps = 0;
  while (steps++ < kMaxDeviceTreeSteps) {
    const auto key = TextProperty(setup, node, platform::kCmDrpDriver);
    if (key && SameDriverKey(*key, driverKey)) return node;
    if (depth < kMaxDeviceTreeDepth) {
      if (const auto child = setup.FirstChild(node)) {
        node = *child;
        ++depth;
        continue;
      }
    }
    // The next sibling of this node or of the nearest parent that has one;
    // the walk never climbs above the node it started from.
    for (;;) {
      if (const auto sibling = setup.NextSibling(node)) {
        node = *sibling;
        break;
      }
      const auto parent = setup.Parent(node);
      if (!parent || depth == 0 || steps++ >= kMaxDeviceTreeSteps) return std::nullopt;
      node = *parent;
      --depth;
    }
  }
  return std::nullopt;
}

}  // namespace

bool SameDriverKey(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  platform::CodePage& codePage = platform::GetCodePage();
  for (size_t at = 0; at < a.size(); ++at) {
    const auto x = static_cast<unsigned char>(a[at]);
    const auto y = static_cast<unsigned char>(b[at]);
    if (codePage.IsLeadByte(x) && at + 1 < a.size()) {
      // A double-byte character has no case: both bytes must agree.
      if (x != y || a[at + 1] != b[at + 1]) return false;
      ++at;
      continue;
    }
    if (std::tolower(x) != std::tolower(y)) return false;
  }
  return true;
}

std::optional<std::string> FindDeviceByDriverKey(const std::string& driverKey, bool wantId) {
  platform::DeviceSetup& setup = platform::GetDeviceSetup();
  const auto node = FindNode(setup, driverKey);
  if (!node) return std::nullopt;
  if (wantId) {
    const auto id = setup.NodeInstanceId(*node, kLookupBuffer);
    if (!id) return std::nullopt;
    return *id;
  }
  return TextProperty(setup, *node, platform::kCmDrpDeviceDesc);
}

}  // namespace sections::usb

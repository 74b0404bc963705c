// The USB topology as the host-controller and hub drivers report it: one
// line per root hub (named after its host controller), per external hub and
// per device, indented by its depth behind the root hub.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/usb_io.h"
#include "sections/usb/usb_replies.h"

namespace sections::usb {

// Host controllers "\\.\HCD0" to "\\.\HCD9" are looked for.
constexpr int kHostControllerNames = 10;
// USB allows five hubs behind a root hub; a walk below this level, or past
// this many ports in all, stops, so that a hub loop cannot hold the report.
constexpr int kMaxHubLevel = 7;
constexpr size_t kMaxPortsExamined = 4096;

// The prefix, the tree and CR LF; the empty text when the tree is empty.
std::string ListUsbTree(const std::string& prefix);

// One walk over the controllers; the tree text grows as it goes.
class UsbTreeWalk {
 public:
  // 0 when the controller was examined, else the error that stopped it.
  uint32_t ExamineHostController(platform::UsbDevice& controller);
  // The lines of a hub's ports 1 to `ports`, external hubs one level deeper.
  void ExamineHubPorts(platform::UsbDevice& hub, uint32_t ports, int level);
  // VID, PID, REV and the manufacturer, product and serial-number strings.
  void AppendDeviceStrings(platform::UsbDevice& hub, uint32_t port,
                           const DeviceDescriptor& descriptor);
  // "=text; " for string `index` ("=; " when it cannot be had); the language
  // used, asked of the device first when `languageId` is 0.
  uint16_t AppendStringDescriptor(platform::UsbDevice& hub, uint32_t port, uint16_t languageId,
                                  uint8_t index);

  const std::string& Text() const { return tree_; }

 private:
  // "Label: description; id" of the node a driver key names, with CR LF.
  void AppendNamedNode(const char* label, const std::string* driverKey);
  void ExamineExternalHub(platform::UsbDevice& parent, uint32_t port, int level);

  std::string tree_;
  size_t portsExamined_ = 0;
};

}  // namespace sections::usb

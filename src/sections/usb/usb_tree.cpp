#include "platform/win32_errors.h"
#include "sections/usb/usb_tree.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <utility>

#include "common/byte_view.h"
#include "common/progress.h"
#include "platform/code_page.h"
#include "sections/usb/device_lookup.h"

namespace sections::usb {
namespace {

constexpr char kIndentation[] = "      ";
// What a reply that does not hold what it claims counts as.
// Device and controller names are converted into a buffer of this size; a
// hub's driver key into one as long as it needs.
constexpr size_t kMaxNarrowName = 252;
constexpr size_t kAnyLength = static_cast<size_t>(-1);

// The narrow name in a reply, or nothing for a failed or malformed one or a
// name longer than `maxBytes` in the ANSI code page.
std::optional<std::string> NameInReply(const platform::Result<std::vector<uint8_t>>& reply,
                                       size_t lengthAt, size_t nameAt, size_t bufferSize,
                                       size_t maxBytes = kMaxNarrowName) {
  if (!reply) return std::nullopt;
  const auto name = ParseNameReply(common::ByteView(*reply), lengthAt, nameAt, bufferSize);
  if (!name) return std::nullopt;
  platform::Result<std::string> narrow = platform::GetCodePage().FromUtf16(*name);
  if (!narrow || narrow->size() > maxBytes) return std::nullopt;
  return std::move(narrow).value();
}

std::string Hex(const char* format, unsigned value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::unique_ptr<platform::UsbDevice> OpenByName(const std::optional<std::string>& name) {
  if (!name) return nullptr;
  auto opened = platform::GetUsbIo().Open("\\\\.\\" + *name);
  if (!opened) return nullptr;
  return std::move(*opened);
}

}  // namespace

void UsbTreeWalk::AppendNamedNode(const char* label, const std::string* driverKey) {
  tree_ += label;
  if (driverKey) {
    if (const auto description = FindDeviceByDriverKey(*driverKey, false)) tree_ += *description;
    if (const auto id = FindDeviceByDriverKey(*driverKey, true)) tree_ += "; " + *id;
  }
  tree_ += "\r\n";
}

uint32_t UsbTreeWalk::ExamineHostController(platform::UsbDevice& controller) {
  const auto keyReply = controller.HcdDriverKeyName();
  if (!keyReply) return keyReply.error();
  const auto driverKey = NameInReply(keyReply, platform::kControllerNameLengthAt,
                                     platform::kControllerNameAt,
                                     platform::kHcdDriverKeyNameBuffer);
  if (!driverKey) return platform::kErrorInvalidData;
  AppendNamedNode("USB Root Hub: ", &*driverKey);

  const auto nameReply = controller.RootHubName();
  if (!nameReply) return nameReply.error();
  const auto hubName = NameInReply(nameReply, platform::kControllerNameLengthAt,
                                   platform::kControllerNameAt, platform::kRootHubNameBuffer);
  if (!hubName) return platform::kErrorInvalidData;
  auto opened = platform::GetUsbIo().Open("\\\\.\\" + *hubName);
  if (!opened) return opened.error();
  platform::UsbDevice& rootHub = **opened;

  const auto information = rootHub.NodeInformation();
  if (!information) return information.error();
  const auto ports = ParseNumberOfPorts(common::ByteView(*information));
  if (!ports) return platform::kErrorInvalidData;
  ExamineHubPorts(rootHub, *ports, 0);
  return 0;
}

void UsbTreeWalk::ExamineHubPorts(platform::UsbDevice& hub, uint32_t ports, int level) {
  for (uint32_t port = 1; port <= ports; ++port) {
    if (portsExamined_ >= kMaxPortsExamined) return;
    ++portsExamined_;
    common::TickProgress(false);
    // A port whose information cannot be had is left out.
    const auto reply = hub.NodeConnectionInformation(port);
    if (!reply) continue;
    const auto connection = ParseConnectionInformation(common::ByteView(*reply));
    if (!connection || connection->connectionStatus != kDeviceConnected) continue;
    if (connection->deviceIsHub) {
      ExamineExternalHub(hub, port, level);
    } else {
      for (int unit = 0; unit < level; ++unit) tree_ += kIndentation;
      tree_ += "      USB Device: ";
      AppendDeviceStrings(hub, port, connection->device);
    }
  }
}

void UsbTreeWalk::ExamineExternalHub(platform::UsbDevice& parent, uint32_t port, int level) {
  auto hub = OpenByName(NameInReply(parent.NodeConnectionName(port),
                                    platform::kConnectionNameLengthAt,
                                    platform::kConnectionNameAt,
                                    platform::kNodeConnectionNameBuffer));
  // A key that fits the first record holds no name worth looking up: only a
  // reply that asked for more room names the hub's driver.
  const auto keyReply = parent.NodeConnectionDriverKeyName(port);
  const bool keyAskedForMore =
      keyReply && common::ByteView(*keyReply).ReadAt<uint32_t>(platform::kConnectionNameLengthAt)
                          .value_or(0) > platform::kNodeConnectionDriverKeyNameFirstBuffer;
  const auto driverKey =
      keyAskedForMore ? NameInReply(keyReply, platform::kConnectionNameLengthAt,
                                    platform::kConnectionNameAt,
                                    platform::kNodeConnectionDriverKeyNameBound, kAnyLength)
                      : std::nullopt;
  for (int unit = 0; unit < level; ++unit) tree_ += kIndentation;
  AppendNamedNode("      USB Hub: ", driverKey ? &*driverKey : nullptr);

  if (!hub || level + 1 > kMaxHubLevel) return;
  const auto information = hub->NodeInformation();
  if (!information) return;
  const auto ports = ParseNumberOfPorts(common::ByteView(*information));
  if (ports) ExamineHubPorts(*hub, *ports, level + 1);
}

void UsbTreeWalk::AppendDeviceStrings(platform::UsbDevice& hub, uint32_t port,
                                      const DeviceDescriptor& descriptor) {
  if (descriptor.idVendor != 0) tree_ += Hex("VID=%4.4x; ", descriptor.idVendor);
  if (descriptor.idProduct != 0) tree_ += Hex("PID=%4.4x; ", descriptor.idProduct);
  if (descriptor.bcdDevice != 0) tree_ += Hex("REV=%4.4x; ", descriptor.bcdDevice);
  uint16_t languageId = 0;
  if (descriptor.iManufacturer == 1) {
    tree_ += Hex("Manufacturer[%2.2x]", 1);
    languageId = AppendStringDescriptor(hub, port, languageId, 1);
  }
  if (descriptor.iProduct == 2) {
    tree_ += Hex("Product[%2.2x]", 2);
    languageId = AppendStringDescriptor(hub, port, languageId, 2);
  }
  // The label follows the index, not the field it came from.
  static const char* const kLabels[] = {"Manufacturer[%2.2x]", "Product[%2.2x]",
                                        "SerialNumber[%2.2x]"};
  const uint8_t serial = descriptor.iSerialNumber;
  if (serial >= 1 && serial <= 3) {
    tree_ += Hex(kLabels[serial - 1], serial);
    AppendStringDescriptor(hub, port, languageId, serial);
  }
  tree_ += "\r\n";
}

uint16_t UsbTreeWalk::AppendStringDescriptor(platform::UsbDevice& hub, uint32_t port,
                                             uint16_t languageId, uint8_t index) {
  if (languageId == 0) {
    platform::DescriptorRequest languages;
    languages.value = 3 << 8;
    languages.length = 4;
    const auto reply = hub.DescriptorFromNodeConnection(port, languages);
    if (reply) languageId = ParseFirstLanguage(common::ByteView(*reply));
  }
  platform::DescriptorRequest request;
  request.value = static_cast<uint16_t>((3 << 8) + index);
  request.index = languageId;
  request.length = 255;
  const auto reply = hub.DescriptorFromNodeConnection(port, request);
  std::optional<std::string> text;
  if (reply) {
    const auto wide = ParseStringDescriptor(common::ByteView(*reply));
    if (wide) {
      platform::Result<std::string> narrow = platform::GetCodePage().FromUtf16(*wide);
      if (narrow) text = std::move(narrow).value();
    }
  }
  tree_ += text ? "=" + *text + "; " : std::string("=; ");
  return languageId;
}

std::string ListUsbTree(const std::string& prefix) {
  UsbTreeWalk walk;
  uint32_t error = 0;
  for (int n = 0; n < kHostControllerNames; ++n) {
    common::TickProgress(false);
    auto controller = platform::GetUsbIo().Open("\\\\.\\HCD" + std::to_string(n));
    if (!controller) continue;
    // Once one controller has failed, the later ones are only opened.
    if (error == 0) error = walk.ExamineHostController(**controller);
  }
  if (walk.Text().empty()) return std::string();
  return prefix + walk.Text() + "\r\n";
}

}  // namespace sections::usb

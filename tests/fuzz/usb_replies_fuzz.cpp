// Replies of the USB host-controller and hub drivers and of the devices, of
// any bytes: name records (controller driver key, root-hub name, external
// hub name and driver key), node and connection information, string
// descriptors. Each piece of the input is read by the reply parsers, then
// the scanner PC's USB tree is walked with the pieces as the exact replies
// of its drivers and devices.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "common/byte_view.h"
#include "fuzz_check.h"
#include "fuzz_pieces.h"
#include "machines/scanner_pc_devices.h"
#include "platform/fake/fake_reset.h"
#include "platform/fake/fake_usb_io.h"
#include "platform/usb_io.h"
#include "sections/usb/usb_replies.h"
#include "sections/usb/usb_tree.h"

namespace {

using namespace sections::usb;
using Bytes = std::vector<uint8_t>;

void CheckParsers(const Bytes& bytes) {
  auto exact = std::make_unique<uint8_t[]>(bytes.size() ? bytes.size() : 1);
  if (!bytes.empty()) std::memcpy(exact.get(), bytes.data(), bytes.size());
  const common::ByteView reply(exact.get(), bytes.size());

  for (const size_t nameAt : {platform::kControllerNameAt, platform::kConnectionNameAt}) {
    const size_t lengthAt = nameAt - 4;
    for (const size_t buffer : {size_t{10}, size_t{platform::kNodeConnectionNameBuffer},
                                size_t{platform::kNodeConnectionDriverKeyNameBound}}) {
      const auto name = ParseNameReply(reply, lengthAt, nameAt, buffer);
      if (!name) continue;
      Check(nameAt + name->size() * 2 <= reply.size(), "name inside its reply");
      Check(nameAt + name->size() * 2 <= buffer, "name inside its buffer");
    }
  }
  const auto ports = ParseNumberOfPorts(reply);
  Check(ports.has_value() == (reply.size() > platform::kNodeNumberOfPortsAt), "number of ports");
  const auto connection = ParseConnectionInformation(reply);
  Check(connection.has_value() == (reply.size() >= platform::kConnectionStatusAt + 4),
        "connection information when it fits");
  ParseFirstLanguage(reply);
  const auto text = ParseStringDescriptor(reply);
  if (text) {
    const size_t length = reply.data()[platform::kDescriptorDataAt];
    Check(2 + text->size() * 2 <= length, "string inside its descriptor");
    Check(text->find(u'\0') == std::u16string::npos, "string without NUL");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto pieces = Pieces(data, size, 11);
  for (size_t i = 1; i < pieces.size(); ++i) CheckParsers(pieces[i]);

  // The scanner PC is described once; each input starts from its USB tree
  // as described, with nothing open and nothing asked.
  static const fake::FakeUsbIo described = [] {
    fake::ResetMachine();
    scanner_pc_devices::Describe();
    fake::UsbIo().controllers.erase("\\\\.\\hcd1");
    return fake::UsbIo();
  }();
  fake::FakeUsbIo& usb = fake::UsbIo();
  usb.controllers = described.controllers;
  usb.hubs = described.hubs;
  usb.openHandles = 0;
  usb.opened.clear();
  usb.descriptorRequests.clear();
  // Which replies the pieces replace: one bit each, from the first piece.
  uint32_t replaced = 0;
  for (size_t i = 0; i < pieces[0].size() && i < 2; ++i) replaced |= uint32_t{pieces[0][i]} << (8 * i);
  auto use = [&](size_t piece, std::optional<Bytes>& reply) {
    if (replaced & (1u << piece)) reply = pieces[piece];
  };
  fake::FakeUsbIo::Controller& controller = usb.ControllerAt("\\\\.\\HCD0");
  fake::FakeUsbIo::Hub& root = usb.HubAt(scanner_pc_devices::kEhciRootHub);
  fake::FakeUsbIo::Port& hubPort = root.ports[1];
  fake::FakeUsbIo::Hub& external = usb.HubAt(scanner_pc_devices::kExternalHub);
  fake::FakeUsbIo::Port& scanner = external.ports[3];
  use(1, controller.driverKeyReply);
  use(2, controller.rootHubNameReply);
  use(3, root.informationReply);
  use(4, hubPort.informationReply);
  use(5, hubPort.nameReply);
  use(6, hubPort.driverKeyReply);
  use(7, external.informationReply);
  use(8, scanner.informationReply);
  if (replaced & (1u << 9)) scanner.stringData[0] = pieces[9];
  if (replaced & (1u << 10)) scanner.stringData[1] = pieces[10];

  const std::string tree = ListUsbTree("USB:\r\n");
  Check(tree.find('\0') == std::string::npos, "tree without NUL");
  Check(usb.openHandles == 0, "every handle closed");
  return 0;
}

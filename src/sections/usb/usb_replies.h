// What the USB host-controller and hub drivers reply, read from the bytes
// they returned. Every length a reply names is checked against those bytes
// and against the buffer the request was given; a reply that does not hold
// what it claims reads as a failed request.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/byte_view.h"

namespace sections::usb {

// The fields of a device descriptor the tree shows.
struct DeviceDescriptor {
  uint16_t idVendor = 0;
  uint16_t idProduct = 0;
  uint16_t bcdDevice = 0;
  uint8_t iManufacturer = 0;
  uint8_t iProduct = 0;
  uint8_t iSerialNumber = 0;
};

// A hub port's connection information.
struct ConnectionInformation {
  uint32_t connectionStatus = 0;
  bool deviceIsHub = false;
  DeviceDescriptor device;
};

constexpr uint32_t kDeviceConnected = 1;

// A name record (ActualLength at `lengthAt`, UTF-16 name at `nameAt`) given a
// buffer of `bufferSize` bytes: the name up to its NUL or to the end of the
// record. Nothing when the record names more bytes than the buffer or than
// the reply holds, or fewer than its own header.
std::optional<std::u16string> ParseNameReply(common::ByteView reply, size_t lengthAt,
                                             size_t nameAt, size_t bufferSize);

// The number of ports in a node-information reply.
std::optional<uint8_t> ParseNumberOfPorts(common::ByteView reply);

std::optional<ConnectionInformation> ParseConnectionInformation(common::ByteView reply);

// The first language id of a string descriptor 0 reply; 0 when the reply
// holds none.
uint16_t ParseFirstLanguage(common::ByteView reply);

// The text of a string-descriptor reply: the UTF-16 characters after the
// descriptor's two header bytes, up to a NUL or the descriptor's end.
// Nothing when the descriptor claims more bytes than the reply returned.
std::optional<std::u16string> ParseStringDescriptor(common::ByteView reply);

}  // namespace sections::usb

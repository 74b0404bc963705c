// The USB host-controller and hub drivers: CreateFileA on "\\.\" names and
// the DeviceIoControl requests of the USB driver kit. Every request hands
// over the bytes the driver returned, unparsed: the reply is outside input.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/result.h"

namespace platform {

// Request codes.
constexpr uint32_t kIoctlGetHcdDriverKeyName = 0x220424;
constexpr uint32_t kIoctlUsbGetRootHubName = 0x220408;
constexpr uint32_t kIoctlUsbGetNodeInformation = 0x220408;
constexpr uint32_t kIoctlUsbGetNodeConnectionInformation = 0x22040C;
constexpr uint32_t kIoctlUsbGetDescriptorFromNodeConnection = 0x220410;
constexpr uint32_t kIoctlUsbGetNodeConnectionName = 0x220414;
constexpr uint32_t kIoctlUsbGetNodeConnectionDriverKeyName = 0x220420;

// The buffer each request is given, in and out.
constexpr uint32_t kHcdDriverKeyNameBuffer = 516;
constexpr uint32_t kRootHubNameBuffer = 516;
constexpr uint32_t kNodeInformationBuffer = 76;
constexpr uint32_t kNodeConnectionInformationBuffer = 388;
constexpr uint32_t kNodeConnectionNameBuffer = 520;
// The driver-key request is asked first with this many bytes, then again with
// the length the reply names, up to the bound.
constexpr uint32_t kNodeConnectionDriverKeyNameFirstBuffer = 10;
constexpr uint32_t kNodeConnectionDriverKeyNameBound = 4096;
constexpr uint32_t kDescriptorRequestBuffer = 2060;  // 12-byte request, 2048 data bytes

// Field offsets of the replies (the records are byte-packed).
// USB_HCD_DRIVERKEY_NAME, USB_ROOT_HUB_NAME: ActualLength, then the name.
constexpr size_t kControllerNameLengthAt = 0;
constexpr size_t kControllerNameAt = 4;
// USB_NODE_CONNECTION_NAME, USB_NODE_CONNECTION_DRIVERKEY_NAME:
// ConnectionIndex, ActualLength, then the name.
constexpr size_t kConnectionNameLengthAt = 4;
constexpr size_t kConnectionNameAt = 8;
// USB_NODE_INFORMATION: NodeType, then the hub descriptor.
constexpr size_t kNodeNumberOfPortsAt = 6;
// USB_NODE_CONNECTION_INFORMATION.
constexpr size_t kConnectionDescriptorAt = 4;  // the 18-byte device descriptor
constexpr size_t kConnectionIsHubAt = 24;
constexpr size_t kConnectionStatusAt = 31;
// USB_DESCRIPTOR_REQUEST: ConnectionIndex, the setup packet, then the data.
constexpr size_t kDescriptorDataAt = 12;

// What a string-descriptor request asks (the setup packet's fields).
struct DescriptorRequest {
  uint8_t requestType = 0x80;
  uint8_t request = 6;  // GET_DESCRIPTOR
  uint16_t value = 0;
  uint16_t index = 0;
  uint16_t length = 0;
};

// An opened host controller or hub; closed with its owner. Each request gives
// the reply's bytes as many as the driver returned, or the request's error.
class UsbDevice {
 public:
  virtual ~UsbDevice() = default;
  UsbDevice() = default;
  UsbDevice(const UsbDevice&) = delete;
  UsbDevice& operator=(const UsbDevice&) = delete;

  // Of a host controller.
  virtual Result<std::vector<uint8_t>> HcdDriverKeyName() = 0;
  virtual Result<std::vector<uint8_t>> RootHubName() = 0;
  // Of a hub; `port` is the connection index, from 1.
  virtual Result<std::vector<uint8_t>> NodeInformation() = 0;
  virtual Result<std::vector<uint8_t>> NodeConnectionInformation(uint32_t port) = 0;
  virtual Result<std::vector<uint8_t>> NodeConnectionName(uint32_t port) = 0;
  // Grows from the first buffer to the length the reply names, within the
  // bound; a reply that names more than the bound fails with
  // kErrorInsufficientBuffer.
  virtual Result<std::vector<uint8_t>> NodeConnectionDriverKeyName(uint32_t port) = 0;
  // The whole USB_DESCRIPTOR_REQUEST record as returned, data zero-filled first.
  virtual Result<std::vector<uint8_t>> DescriptorFromNodeConnection(
      uint32_t port, const DescriptorRequest& request) = 0;
};

class UsbIo {
 public:
  virtual ~UsbIo() = default;
  // CreateFileA with GENERIC_WRITE, FILE_SHARE_WRITE, no inheritance,
  // OPEN_EXISTING; the error of a name that cannot be opened.
  virtual Result<std::unique_ptr<UsbDevice>> Open(const std::string& path) = 0;
};

UsbIo& GetUsbIo();

}  // namespace platform

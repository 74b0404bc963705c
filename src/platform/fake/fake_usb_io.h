// The USB topology the test describes: host controllers by their "\\.\"
// names, hubs by theirs, each hub's ports with what is attached. Every reply
// is built as the driver lays it out, unless the test gives its exact bytes.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/usb_io.h"
#include "platform/win32_errors.h"

namespace fake {

class FakeUsbIo : public platform::UsbIo {
 public:
  using Bytes = std::vector<uint8_t>;

  struct Port {
    uint32_t connectionStatus = 1;  // DeviceConnected
    bool isHub = false;
    uint16_t idVendor = 0;
    uint16_t idProduct = 0;
    uint16_t bcdDevice = 0;
    uint8_t iManufacturer = 0;
    uint8_t iProduct = 0;
    uint8_t iSerialNumber = 0;
    // An external hub's device name (without "\\.\") and driver key.
    std::u16string hubName;
    std::u16string driverKey;
    // The languages string descriptor 0 offers.
    std::vector<uint16_t> languages = {0x0409};
    std::map<uint8_t, std::u16string> strings;  // by index
    std::set<uint8_t> failingStrings;           // these string requests fail
    std::map<uint8_t, Bytes> stringData;        // exact descriptor bytes by index
    bool informationFails = false;
    std::optional<Bytes> informationReply;  // exact bytes of each request
    std::optional<Bytes> nameReply;
    std::optional<Bytes> driverKeyReply;
  };
  struct Hub {
    uint8_t numberOfPorts = 0;
    std::map<uint32_t, Port> ports;  // by port number; a missing port has no device
    bool informationFails = false;
    std::optional<Bytes> informationReply;
  };
  struct Controller {
    std::u16string driverKey;
    std::u16string rootHubName;  // without "\\.\"
    bool driverKeyFails = false;
    bool rootHubNameFails = false;
    std::optional<Bytes> driverKeyReply;
    std::optional<Bytes> rootHubNameReply;
  };
  struct DescriptorAsked {
    std::string hub;
    uint32_t port;
    platform::DescriptorRequest request;
  };

  platform::Result<std::unique_ptr<platform::UsbDevice>> Open(const std::string& path) override;

  // "\\.\HCD0" and the like, and hubs, by their full lower-cased paths.
  Controller& ControllerAt(const std::string& path);
  Hub& HubAt(const std::u16string& name);

  std::map<std::string, Controller> controllers;
  std::map<std::string, Hub> hubs;
  // Handles open now (each must be closed), and every path opened so far.
  int openHandles = 0;
  std::vector<std::string> opened;
  std::vector<DescriptorAsked> descriptorRequests;
};

// The reply records as a driver fills them.
FakeUsbIo::Bytes NameRecord(uint32_t connectionIndex, const std::u16string& name);
FakeUsbIo::Bytes ControllerNameRecord(const std::u16string& name);

FakeUsbIo& UsbIo();

}  // namespace fake

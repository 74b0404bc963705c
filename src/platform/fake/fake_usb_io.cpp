#include "platform/fake/fake_usb_io.h"

#include <algorithm>
#include <memory>

#include "platform/fake/fake_names.h"
#include "platform/fake/fake_reset.h"
#include "platform/win32_errors.h"

namespace fake {
namespace {

using Bytes = FakeUsbIo::Bytes;
using Reply = platform::Result<Bytes>;

const ResetRegistration kReset([] { UsbIo() = FakeUsbIo(); });

void Put16(Bytes& bytes, size_t at, uint16_t value) {
  if (bytes.size() < at + 2) bytes.resize(at + 2);
  bytes[at] = static_cast<uint8_t>(value);
  bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

void Put32(Bytes& bytes, size_t at, uint32_t value) {
  Put16(bytes, at, static_cast<uint16_t>(value));
  Put16(bytes, at + 2, static_cast<uint16_t>(value >> 16));
}

void PutText(Bytes& bytes, const std::u16string& text) {
  for (char16_t c : text) Put16(bytes, bytes.size(), c);
  Put16(bytes, bytes.size(), 0);
}

std::string Narrow(const std::u16string& text) {
  std::string narrow;
  for (char16_t c : text) narrow.push_back(static_cast<char>(c));
  return narrow;
}

Bytes NodeInformationRecord(uint8_t ports) {
  Bytes bytes(platform::kNodeInformationBuffer, 0);
  bytes[4] = 9;     // bDescriptorLength
  bytes[5] = 0x29;  // hub descriptor
  bytes[platform::kNodeNumberOfPortsAt] = ports;
  return bytes;
}

Bytes ConnectionRecord(uint32_t port, const FakeUsbIo::Port& device) {
  Bytes bytes(35, 0);
  Put32(bytes, 0, port);
  const size_t d = platform::kConnectionDescriptorAt;
  bytes[d] = 18;
  bytes[d + 1] = 1;
  Put16(bytes, d + 8, device.idVendor);
  Put16(bytes, d + 10, device.idProduct);
  Put16(bytes, d + 12, device.bcdDevice);
  bytes[d + 14] = device.iManufacturer;
  bytes[d + 15] = device.iProduct;
  bytes[d + 16] = device.iSerialNumber;
  bytes[platform::kConnectionIsHubAt] = device.isHub ? 1 : 0;
  Put32(bytes, platform::kConnectionStatusAt, device.connectionStatus);
  return bytes;
}

class FakeUsbDevice : public platform::UsbDevice {
 public:
  FakeUsbDevice(FakeUsbIo& owner, std::string path, FakeUsbIo::Controller* controller,
                FakeUsbIo::Hub* hub)
      : owner_(owner), path_(std::move(path)), controller_(controller), hub_(hub) {
    ++owner_.openHandles;
  }
  ~FakeUsbDevice() override { --owner_.openHandles; }

  Reply HcdDriverKeyName() override {
    if (!controller_ || controller_->driverKeyFails) return Reply::Fail(platform::kErrorGenFailure);
    if (controller_->driverKeyReply) return Reply::Ok(*controller_->driverKeyReply);
    return Reply::Ok(ControllerNameRecord(controller_->driverKey));
  }

  Reply RootHubName() override {
    if (!controller_ || controller_->rootHubNameFails) {
      return Reply::Fail(platform::kErrorGenFailure);
    }
    if (controller_->rootHubNameReply) return Reply::Ok(*controller_->rootHubNameReply);
    return Reply::Ok(ControllerNameRecord(controller_->rootHubName));
  }

  Reply NodeInformation() override {
    if (!hub_ || hub_->informationFails) return Reply::Fail(platform::kErrorGenFailure);
    if (hub_->informationReply) return Reply::Ok(*hub_->informationReply);
    return Reply::Ok(NodeInformationRecord(hub_->numberOfPorts));
  }

  Reply NodeConnectionInformation(uint32_t port) override {
    if (!hub_) return Reply::Fail(platform::kErrorGenFailure);
    const auto found = hub_->ports.find(port);
    if (found == hub_->ports.end()) {
      FakeUsbIo::Port empty;
      empty.connectionStatus = 0;  // NoDeviceConnected
      return Reply::Ok(ConnectionRecord(port, empty));
    }
    if (found->second.informationFails) return Reply::Fail(platform::kErrorGenFailure);
    if (found->second.informationReply) return Reply::Ok(*found->second.informationReply);
    return Reply::Ok(ConnectionRecord(port, found->second));
  }

  Reply NodeConnectionName(uint32_t port) override {
    const FakeUsbIo::Port* device = PortAt(port);
    if (!device || !device->isHub) return Reply::Fail(platform::kErrorGenFailure);
    if (device->nameReply) return Reply::Ok(*device->nameReply);
    return Reply::Ok(NameRecord(port, device->hubName));
  }

  Reply NodeConnectionDriverKeyName(uint32_t port) override {
    const FakeUsbIo::Port* device = PortAt(port);
    if (!device || device->driverKey.empty()) return Reply::Fail(platform::kErrorGenFailure);
    if (device->driverKeyReply) return Reply::Ok(*device->driverKeyReply);
    return Reply::Ok(NameRecord(port, device->driverKey));
  }

  Reply DescriptorFromNodeConnection(uint32_t port,
                                     const platform::DescriptorRequest& request) override {
    owner_.descriptorRequests.push_back({path_, port, request});
    const FakeUsbIo::Port* device = PortAt(port);
    if (!device) return Reply::Fail(platform::kErrorGenFailure);
    const auto index = static_cast<uint8_t>(request.value & 0xFF);
    Bytes data;
    if (index == 0) {
      data.push_back(static_cast<uint8_t>(2 + 2 * device->languages.size()));
      data.push_back(3);
      for (uint16_t language : device->languages) Put16(data, data.size(), language);
    } else if (device->failingStrings.count(index)) {
      return Reply::Fail(platform::kErrorGenFailure);
    } else if (device->stringData.count(index)) {
      data = device->stringData.at(index);
    } else if (device->strings.count(index)) {
      const std::u16string& text = device->strings.at(index);
      data.push_back(static_cast<uint8_t>(std::min<size_t>(255, 2 + 2 * text.size())));
      data.push_back(3);
      for (char16_t c : text) Put16(data, data.size(), c);
    } else {
      return Reply::Fail(platform::kErrorGenFailure);
    }
    if (data.size() > request.length) data.resize(request.length);
    Bytes reply(platform::kDescriptorDataAt, 0);
    Put32(reply, 0, port);
    reply[4] = request.requestType;
    reply[5] = request.request;
    Put16(reply, 6, request.value);
    Put16(reply, 8, request.index);
    Put16(reply, 10, request.length);
    reply.insert(reply.end(), data.begin(), data.end());
    return Reply::Ok(reply);
  }

 private:
  const FakeUsbIo::Port* PortAt(uint32_t port) const {
    if (!hub_) return nullptr;
    const auto found = hub_->ports.find(port);
    return found == hub_->ports.end() ? nullptr : &found->second;
  }

  FakeUsbIo& owner_;
  std::string path_;
  FakeUsbIo::Controller* controller_;
  FakeUsbIo::Hub* hub_;
};

}  // namespace

Bytes NameRecord(uint32_t connectionIndex, const std::u16string& name) {
  Bytes bytes;
  Put32(bytes, 0, connectionIndex);
  Put32(bytes, 4, 0);
  PutText(bytes, name);
  Put32(bytes, platform::kConnectionNameLengthAt, static_cast<uint32_t>(bytes.size()));
  return bytes;
}

Bytes ControllerNameRecord(const std::u16string& name) {
  Bytes bytes;
  Put32(bytes, 0, 0);
  PutText(bytes, name);
  Put32(bytes, platform::kControllerNameLengthAt, static_cast<uint32_t>(bytes.size()));
  return bytes;
}

platform::Result<std::unique_ptr<platform::UsbDevice>> FakeUsbIo::Open(const std::string& path) {
  using Opened = platform::Result<std::unique_ptr<platform::UsbDevice>>;
  const std::string key = LowerCase(path);
  opened.push_back(path);
  const auto controller = controllers.find(key);
  const auto hub = hubs.find(key);
  if (controller == controllers.end() && hub == hubs.end()) {
    return Opened::Fail(platform::kErrorFileNotFound);
  }
  return Opened::Ok(std::make_unique<FakeUsbDevice>(
      *this, key, controller == controllers.end() ? nullptr : &controller->second,
      hub == hubs.end() ? nullptr : &hub->second));
}

FakeUsbIo::Controller& FakeUsbIo::ControllerAt(const std::string& path) {
  return controllers[LowerCase(path)];
}

FakeUsbIo::Hub& FakeUsbIo::HubAt(const std::u16string& name) {
  return hubs[LowerCase("\\\\.\\" + Narrow(name))];
}

FakeUsbIo& UsbIo() {
  static FakeUsbIo usb;
  return usb;
}

}  // namespace fake

platform::UsbIo& platform::GetUsbIo() { return fake::UsbIo(); }

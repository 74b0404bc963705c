#include <windows.h>
#include <winioctl.h>
#include <usbioctl.h>

#include <cstddef>
#include <memory>

#include "platform/usb_io.h"
#include "platform/win/grow_and_retry.h"
#include "platform/win/last_error.h"
#include "platform/win/scoped_handle.h"

namespace platform {
namespace {

// The portable readers of the replies use these offsets.
static_assert(IOCTL_GET_HCD_DRIVERKEY_NAME == kIoctlGetHcdDriverKeyName, "request code");
static_assert(IOCTL_USB_GET_ROOT_HUB_NAME == kIoctlUsbGetRootHubName, "request code");
static_assert(IOCTL_USB_GET_NODE_INFORMATION == kIoctlUsbGetNodeInformation, "request code");
static_assert(IOCTL_USB_GET_NODE_CONNECTION_INFORMATION == kIoctlUsbGetNodeConnectionInformation,
              "request code");
static_assert(IOCTL_USB_GET_DESCRIPTOR_FROM_NODE_CONNECTION ==
                  kIoctlUsbGetDescriptorFromNodeConnection,
              "request code");
static_assert(IOCTL_USB_GET_NODE_CONNECTION_NAME == kIoctlUsbGetNodeConnectionName,
              "request code");
static_assert(IOCTL_USB_GET_NODE_CONNECTION_DRIVERKEY_NAME ==
                  kIoctlUsbGetNodeConnectionDriverKeyName,
              "request code");
static_assert(offsetof(USB_HCD_DRIVERKEY_NAME, DriverKeyName) == kControllerNameAt, "layout");
static_assert(offsetof(USB_ROOT_HUB_NAME, ActualLength) == kControllerNameLengthAt, "layout");
static_assert(offsetof(USB_ROOT_HUB_NAME, RootHubName) == kControllerNameAt, "layout");
static_assert(offsetof(USB_NODE_CONNECTION_NAME, ActualLength) == kConnectionNameLengthAt,
              "layout");
static_assert(offsetof(USB_NODE_CONNECTION_NAME, NodeName) == kConnectionNameAt, "layout");
static_assert(offsetof(USB_NODE_CONNECTION_DRIVERKEY_NAME, DriverKeyName) == kConnectionNameAt,
              "layout");
static_assert(sizeof(USB_NODE_CONNECTION_DRIVERKEY_NAME) ==
                  kNodeConnectionDriverKeyNameFirstBuffer,
              "layout");
static_assert(offsetof(USB_NODE_INFORMATION, u) + offsetof(USB_HUB_DESCRIPTOR, bNumberOfPorts) ==
                  kNodeNumberOfPortsAt,
              "layout");
static_assert(offsetof(USB_NODE_CONNECTION_INFORMATION, DeviceDescriptor) ==
                  kConnectionDescriptorAt,
              "layout");
static_assert(offsetof(USB_NODE_CONNECTION_INFORMATION, DeviceIsHub) == kConnectionIsHubAt,
              "layout");
static_assert(offsetof(USB_NODE_CONNECTION_INFORMATION, ConnectionStatus) == kConnectionStatusAt,
              "layout");
static_assert(offsetof(USB_DESCRIPTOR_REQUEST, Data) == kDescriptorDataAt, "layout");
static_assert(sizeof(USB_NODE_INFORMATION) == kNodeInformationBuffer, "layout");

using Bytes = Result<std::vector<uint8_t>>;

void PutConnectionIndex(std::vector<uint8_t>& buffer, uint32_t port) {
  for (size_t at = 0; at < 4 && at < buffer.size(); ++at) {
    buffer[at] = static_cast<uint8_t>(port >> (8 * at));
  }
}

class WinUsbDevice : public UsbDevice {
 public:
  explicit WinUsbDevice(HANDLE handle) : handle_(handle) {}

  Bytes HcdDriverKeyName() override {
    return Request(kIoctlGetHcdDriverKeyName, std::vector<uint8_t>(kHcdDriverKeyNameBuffer, 0));
  }

  Bytes RootHubName() override {
    return Request(kIoctlUsbGetRootHubName, std::vector<uint8_t>(kRootHubNameBuffer, 0));
  }

  Bytes NodeInformation() override {
    return Request(kIoctlUsbGetNodeInformation, std::vector<uint8_t>(kNodeInformationBuffer, 0));
  }

  Bytes NodeConnectionInformation(uint32_t port) override {
    return Request(kIoctlUsbGetNodeConnectionInformation,
                   Indexed(kNodeConnectionInformationBuffer, port));
  }

  Bytes NodeConnectionName(uint32_t port) override {
    return Request(kIoctlUsbGetNodeConnectionName, Indexed(kNodeConnectionNameBuffer, port));
  }

  Bytes NodeConnectionDriverKeyName(uint32_t port) override {
    Bytes reply = Bytes::Fail(ERROR_GEN_FAILURE);
    // Asked again with the length the reply names, as long as that is more
    // than was given and within the bound.
    const Sized<Done> last = win::GrowAndRetry(
        kNodeConnectionDriverKeyNameFirstBuffer, win::Growth::kReportedSize,
        kNodeConnectionDriverKeyNameBound, [&](size_t capacity) {
          reply = Request(kIoctlUsbGetNodeConnectionDriverKeyName,
                          Indexed(static_cast<uint32_t>(capacity), port));
          if (!reply) return Sized<Done>::Fail(reply.error(), 0);
          const std::vector<uint8_t>& bytes = *reply;
          uint32_t actual = 0;
          if (bytes.size() >= kConnectionNameLengthAt + 4) {
            for (size_t at = 0; at < 4; ++at) {
              actual |= static_cast<uint32_t>(bytes[kConnectionNameLengthAt + at]) << (8 * at);
            }
          }
          if (actual > capacity) return Sized<Done>::Fail(kErrorInsufficientBuffer, actual);
          return Sized<Done>::Ok({}, actual);
        });
    if (!last) return Bytes::Fail(last.error());
    return reply;
  }

  Bytes DescriptorFromNodeConnection(uint32_t port, const DescriptorRequest& request) override {
    std::vector<uint8_t> buffer = Indexed(kDescriptorRequestBuffer, port);
    buffer[4] = request.requestType;
    buffer[5] = request.request;
    buffer[6] = static_cast<uint8_t>(request.value);
    buffer[7] = static_cast<uint8_t>(request.value >> 8);
    buffer[8] = static_cast<uint8_t>(request.index);
    buffer[9] = static_cast<uint8_t>(request.index >> 8);
    buffer[10] = static_cast<uint8_t>(request.length);
    buffer[11] = static_cast<uint8_t>(request.length >> 8);
    return Request(kIoctlUsbGetDescriptorFromNodeConnection, std::move(buffer));
  }

 private:
  static std::vector<uint8_t> Indexed(uint32_t size, uint32_t port) {
    std::vector<uint8_t> buffer(size, 0);
    PutConnectionIndex(buffer, port);
    return buffer;
  }

  // The buffer goes in and comes back; the reply is what the driver returned.
  Bytes Request(uint32_t code, std::vector<uint8_t> buffer) {
    DWORD returned = 0;
    const DWORD size = static_cast<DWORD>(buffer.size());
    if (!::DeviceIoControl(handle_.Get(), code, buffer.data(), size, buffer.data(), size,
                           &returned, nullptr)) {
      return Bytes::Fail(win::LastError());
    }
    if (returned < buffer.size()) buffer.resize(returned);
    return Bytes::Ok(std::move(buffer));
  }

  win::ScopedHandle handle_;
};

class WinUsbIo : public UsbIo {
 public:
  Result<std::unique_ptr<UsbDevice>> Open(const std::string& path) override {
    using Opened = Result<std::unique_ptr<UsbDevice>>;
    SECURITY_ATTRIBUTES security{};
    security.nLength = sizeof security;
    security.lpSecurityDescriptor = nullptr;
    security.bInheritHandle = FALSE;
    HANDLE handle = ::CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_WRITE, &security,
                                  OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return Opened::Fail(win::LastError());
    return Opened::Ok(std::make_unique<WinUsbDevice>(handle));
  }
};

}  // namespace

UsbIo& GetUsbIo() {
  static WinUsbIo usb;
  return usb;
}

}  // namespace platform

#include "sections/usb/usb_replies.h"

#include "platform/usb_io.h"

namespace sections::usb {

std::optional<std::u16string> ParseNameReply(common::ByteView reply, size_t lengthAt,
                                             size_t nameAt, size_t bufferSize) {
  const auto length = reply.ReadAt<uint32_t>(lengthAt);
  if (!length || *length > bufferSize || *length > reply.size() || *length < nameAt) {
    return std::nullopt;
  }
  const auto name = reply.Sub(nameAt, *length - nameAt);
  if (!name) return std::nullopt;
  return name->WideTextAt(0);
}

std::optional<uint8_t> ParseNumberOfPorts(common::ByteView reply) {
  return reply.ReadAt<uint8_t>(platform::kNodeNumberOfPortsAt);
}

std::optional<ConnectionInformation> ParseConnectionInformation(common::ByteView reply) {
  const auto status = reply.ReadAt<uint32_t>(platform::kConnectionStatusAt);
  const auto isHub = reply.ReadAt<uint8_t>(platform::kConnectionIsHubAt);
  const auto descriptor = reply.Sub(platform::kConnectionDescriptorAt, 18);
  if (!status || !isHub || !descriptor) return std::nullopt;
  ConnectionInformation information;
  information.connectionStatus = *status;
  information.deviceIsHub = *isHub != 0;
  DeviceDescriptor& device = information.device;
  device.idVendor = descriptor->ReadAt<uint16_t>(8).value_or(0);
  device.idProduct = descriptor->ReadAt<uint16_t>(10).value_or(0);
  device.bcdDevice = descriptor->ReadAt<uint16_t>(12).value_or(0);
  device.iManufacturer = descriptor->ReadAt<uint8_t>(14).value_or(0);
  device.iProduct = descriptor->ReadAt<uint8_t>(15).value_or(0);
  device.iSerialNumber = descriptor->ReadAt<uint8_t>(16).value_or(0);
  return information;
}

uint16_t ParseFirstLanguage(common::ByteView reply) {
  const auto data = reply.From(platform::kDescriptorDataAt);
  if (!data) return 0;
  return data->ReadAt<uint16_t>(2).value_or(0);
}

std::optional<std::u16string> ParseStringDescriptor(common::ByteView reply) {
  const auto data = reply.From(platform::kDescriptorDataAt);
  if (!data) return std::nullopt;
  const auto length = data->ReadAt<uint8_t>(0);
  if (!length || *length < 2 || *length > data->size()) return std::nullopt;
  const auto characters = data->Sub(2, *length - 2u);
  if (!characters) return std::nullopt;
  return characters->WideTextAt(0);
}

}  // namespace sections::usb

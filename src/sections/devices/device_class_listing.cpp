#include "sections/devices/device_class_listing.h"

#include <memory>
#include <new>
#include <optional>
#include <vector>

#include "common/byte_view.h"
#include "common/progress.h"
#include "platform/device_setup.h"
#include "sections/devices/problem_line.h"

namespace sections::devices {
namespace {

// SetupDi asks for a buffer this long for a class name; a longer one is a
// named class all the same.
constexpr uint32_t kClassNameBuffer = 16;

// The class's identifiers, or nothing when the name resolves to none.
std::optional<std::vector<platform::ClassId>> ResolveClass(platform::DeviceSetup& setup,
                                                          const std::string& className) {
  const platform::Sized<std::vector<platform::ClassId>> count =
      setup.ClassIdsFromName(className, 0);
  if (count || count.needed() == 0) return std::nullopt;
  platform::Sized<std::vector<platform::ClassId>> list =
      setup.ClassIdsFromName(className, static_cast<uint32_t>(count.needed()));
  if (!list || list->empty()) return std::nullopt;
  return std::move(*list);
}

// Devices with no class, or one SetupDi cannot read as a class name.
bool HasNoClass(platform::DeviceInfoSet& devices, uint32_t index) {
  const auto value = devices.PropertyInBuffer(index, platform::kSpdrpClass, kClassNameBuffer);
  if (value) return false;
  return value.error() == platform::kErrorNotFound || value.error() == platform::kErrorInvalidData;
}

// A text property (for a list of texts, its first), followed by " ; ";
// nothing when it cannot be read.
std::string PropertyItem(platform::DeviceInfoSet& devices, uint32_t index, uint32_t property) {
  const auto value = devices.Property(index, property);
  if (!value) return std::string();
  const common::ByteView bytes(*value);
  return bytes.TextAt(0).value_or(std::string()) + " ; ";
}

}  // namespace

std::string ListDevicesOfClass(const std::string& className, const std::string& header,
                               uint32_t flags) {
  platform::DeviceSetup& setup = platform::GetDeviceSetup();
  const bool unknown = className == kUnknownClass;

  std::string text = header;
  std::optional<std::vector<platform::ClassId>> classIds = ResolveClass(setup, className);
  if (!unknown && !classIds) return std::string();
  const platform::ClassId* classId = unknown ? nullptr : &classIds->front();

  auto opened = setup.OpenDevices(classId, flags);
  if (!opened || !*opened) return std::string();
  platform::DeviceInfoSet& devices = **opened;

  try {
    for (uint32_t index = 0;; ++index) {
      const auto node = devices.EnumDevice(index);
      if (!node) {
        if (node.error() != platform::kErrorNoMoreItems) return std::string();
        break;
      }
      common::TickProgress(false);
      if (unknown && !HasNoClass(devices, index)) continue;
      text += PropertyItem(devices, index, platform::kSpdrpDeviceDesc);
      text += PropertyItem(devices, index, platform::kSpdrpHardwareId);
      text += "\r\n";
      const auto status = setup.NodeStatus(*node);
      if (status && (status->status & platform::kDnHasProblem) != 0) {
        text += ProblemLine(status->problem);
      }
    }
  } catch (const std::bad_alloc&) {
    // Out of memory ends the listing with what it has.
    return text;
  }
  text += "\r\n";
  return text;
}

}  // namespace sections::devices

// SetupDi and the configuration manager as the device listings meet them,
// checked against a device set the test opens itself.
#include <windows.h>
#include <setupapi.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/byte_view.h"
#include "platform/device_setup.h"

namespace {

using platform::ClassId;
using platform::DevNode;

platform::DeviceSetup& Devices() { return platform::GetDeviceSetup(); }

// {6bdd1fc6-810f-11d0-bec7-08002be2092f}, the imaging class.
const ClassId kImageClass = {0xc6, 0x1f, 0xdd, 0x6b, 0x0f, 0x81, 0xd0, 0x11,
                             0xbe, 0xc7, 0x08, 0x00, 0x2b, 0xe2, 0x09, 0x2f};

template <typename Bytes>
std::string Text(const Bytes& value) {
  return value ? common::ByteView(*value).TextAt(0).value_or("") : std::string("<none>");
}

// The test's own set of every present device.
class OwnDeviceSet {
 public:
  OwnDeviceSet()
      : set_(::SetupDiGetClassDevsA(nullptr, nullptr, nullptr, DIGCF_PRESENT | DIGCF_ALLCLASSES)) {}
  ~OwnDeviceSet() {
    if (set_ != INVALID_HANDLE_VALUE) ::SetupDiDestroyDeviceInfoList(set_);
  }
  bool Device(DWORD index, SP_DEVINFO_DATA& data) const {
    data = SP_DEVINFO_DATA{};
    data.cbSize = sizeof data;
    return ::SetupDiEnumDeviceInfo(set_, index, &data) != FALSE;
  }
  std::string InstanceId(SP_DEVINFO_DATA& data) const {
    char id[512] = {};
    if (!::SetupDiGetDeviceInstanceIdA(set_, &data, id, sizeof id, nullptr)) return "<none>";
    return id;
  }
  std::string Property(SP_DEVINFO_DATA& data, DWORD property) const {
    BYTE value[4096] = {};
    if (!::SetupDiGetDeviceRegistryPropertyA(set_, &data, property, nullptr, value,
                                             sizeof value - 1, nullptr)) {
      return "<none>";
    }
    return reinterpret_cast<const char*>(value);
  }

 private:
  HDEVINFO set_;
};

TEST(DeviceSetupWinTest, ClassNamesResolveInTwoSteps) {
  using Ids = platform::Sized<std::vector<platform::ClassId>>;
  const Ids count = Devices().ClassIdsFromName("Image", 0);
  EXPECT_EQ(count.error(), platform::kErrorInsufficientBuffer);
  ASSERT_GE(count.needed(), 1u);
  const Ids list = Devices().ClassIdsFromName("Image", static_cast<uint32_t>(count.needed()));
  EXPECT_EQ(list.error(), 0u);
  ASSERT_TRUE(list);
  ASSERT_EQ(list->size(), count.needed());
  EXPECT_EQ(list->front(), kImageClass);
  // Class names ignore case.
  EXPECT_EQ(Devices().ClassIdsFromName("iMAGE", 1).value_or({}), *list);

  const Ids none = Devices().ClassIdsFromName("diagsnap-no-such-class", 0);
  EXPECT_EQ(none.needed(), 0u);
  EXPECT_TRUE(none.value_or({}).empty());
}

TEST(DeviceSetupWinTest, ASetWithoutAClassNeedsEveryClass) {
  auto withoutClass = Devices().OpenDevices(nullptr, platform::kDigcfPresent);
  EXPECT_FALSE(withoutClass);
  EXPECT_EQ(withoutClass.error(), platform::kErrorInvalidParameter);

  auto image = Devices().OpenDevices(&kImageClass, platform::kDigcfPresent);
  ASSERT_TRUE(image);
  uint32_t count = 0;
  while ((*image)->EnumDevice(count)) ++count;
  EXPECT_EQ((*image)->EnumDevice(count).error(), platform::kErrorNoMoreItems);
}

TEST(DeviceSetupWinTest, EveryPresentDeviceWithItsPropertiesAndNode) {
  auto all = Devices().OpenDevices(nullptr, platform::kDigcfPresent | platform::kDigcfAllClasses);
  ASSERT_TRUE(all);
  platform::DeviceInfoSet& devices = **all;
  const OwnDeviceSet own;
  uint32_t index = 0;
  for (auto node = devices.EnumDevice(0); node; node = devices.EnumDevice(++index)) {
    SCOPED_TRACE("device " + std::to_string(index));
    SP_DEVINFO_DATA data;
    ASSERT_TRUE(own.Device(index, data));
    // Node numbers belong to their set (Wine numbers each set's anew); the
    // instance ids are the same devices in the same order.
    const auto id = Devices().NodeInstanceId(*node, 200);
    ASSERT_TRUE(id) << platform::ErrorNumber(id.error());
    EXPECT_EQ(*id, own.InstanceId(data));

    EXPECT_EQ(Text(devices.Property(index, platform::kSpdrpDeviceDesc)),
              own.Property(data, SPDRP_DEVICEDESC));
    EXPECT_EQ(Text(devices.Property(index, platform::kSpdrpHardwareId)),
              own.Property(data, SPDRP_HARDWAREID));
    // Wine's configuration manager reads no node properties; Windows reads
    // the same description as SetupDi.
    const auto nodeDescription = Devices().NodeProperty(*node, platform::kCmDrpDeviceDesc, 200);
    if (nodeDescription) {
      EXPECT_EQ(Text(nodeDescription), own.Property(data, SPDRP_DEVICEDESC));
    }
    EXPECT_TRUE(Devices().NodeStatus(*node));
    // A class name into 16 bytes: read whole, or too long for them.
    const auto wholeClass = devices.Property(index, platform::kSpdrpClass);
    const auto shortClass = devices.PropertyInBuffer(index, platform::kSpdrpClass, 16);
    if (wholeClass && wholeClass->size() <= 16) {
      EXPECT_EQ(Text(shortClass), Text(wholeClass));
    } else if (wholeClass) {
      EXPECT_EQ(shortClass.error(), platform::kErrorInsufficientBuffer);
    } else {
      EXPECT_EQ(shortClass.error(), wholeClass.error());
    }
  }
  EXPECT_GT(index, 0u);
  EXPECT_EQ(devices.EnumDevice(index).error(), platform::kErrorNoMoreItems);
  SP_DEVINFO_DATA data;
  EXPECT_FALSE(own.Device(index, data));
}

// Where the configuration manager has a root (Windows; Wine has none), its
// first child's parent is the root again.
TEST(DeviceSetupWinTest, TheTreeFromItsRoot) {
  const auto root = Devices().RootNode();
  if (!root) {
    EXPECT_NE(root.error(), platform::ConfigRet{});
    return;
  }
  const auto id = Devices().NodeInstanceId(*root, 200);
  ASSERT_TRUE(id);
  EXPECT_FALSE(id->empty());
  EXPECT_EQ(Devices().NodeInstanceId(*root, 2).error(), platform::kCrBufferSmall);
  EXPECT_FALSE(Devices().Parent(*root));
  const auto child = Devices().FirstChild(*root);
  ASSERT_TRUE(child);
  EXPECT_EQ(Devices().Parent(*child).value_or(DevNode{}), *root);
}

}  // namespace

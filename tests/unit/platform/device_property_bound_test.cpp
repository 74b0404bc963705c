// A device property is read up to 64 KiB on the fake machine as on Windows.
#include <gtest/gtest.h>

#include "machines/machine_fixture.h"
#include "platform/device_setup.h"
#include "platform/fake/fake_device_setup.h"

namespace {

using DevicePropertyBoundTest = MachineTest;

TEST_F(DevicePropertyBoundTest, APropertyOf64KiBIsReadOneByteMoreIsNot) {
  fake::FakeDeviceSetup& devices = fake::DeviceSetup();
  const platform::DevNode node = devices.AddDevice("Image", "Probe", {"USB\\VID_1FC9"});
  platform::DeviceSetup& setup = platform::GetDeviceSetup();
  const platform::ClassId id = devices.ClassIdOf("Image");
  for (const uint32_t size : {64u * 1024, 64u * 1024 + 1}) {
    devices.NodeAt(node).properties[platform::kSpdrpDeviceDesc].bytes.assign(size, 'd');
    auto set = setup.OpenDevices(&id, platform::kDigcfPresent);
    ASSERT_TRUE(set);
    const platform::Result<std::vector<uint8_t>> value =
        (*set)->Property(0, platform::kSpdrpDeviceDesc);
    if (size <= platform::kMostPropertyBytes) {
      ASSERT_TRUE(value) << size;
      EXPECT_EQ(value->size(), size);
    } else {
      ASSERT_FALSE(value) << size;
      EXPECT_EQ(value.error(), platform::kErrorInsufficientBuffer);
    }
  }
}

}  // namespace

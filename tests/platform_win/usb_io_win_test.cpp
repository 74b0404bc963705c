// The USB requests on this machine: a missing host controller cannot be
// opened, and a device that is no USB driver fails every request.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/usb_io.h"

namespace {

TEST(UsbIoWinTest, MissingHostControllerCannotBeOpened) {
  auto controller = platform::GetUsbIo().Open("\\\\.\\HCD9");
  ASSERT_FALSE(controller);
  EXPECT_EQ(controller.error(), static_cast<uint32_t>(ERROR_FILE_NOT_FOUND));
}

TEST(UsbIoWinTest, ADeviceThatIsNoUsbDriverFailsEveryRequest) {
  auto opened = platform::GetUsbIo().Open("\\\\.\\NUL");
  ASSERT_TRUE(opened) << opened.error();
  platform::UsbDevice& device = **opened;
  EXPECT_FALSE(device.HcdDriverKeyName());
  EXPECT_FALSE(device.RootHubName());
  EXPECT_FALSE(device.NodeInformation());
  EXPECT_FALSE(device.NodeConnectionInformation(1));
  EXPECT_FALSE(device.NodeConnectionName(1));
  EXPECT_FALSE(device.NodeConnectionDriverKeyName(1));
  platform::DescriptorRequest request;
  request.value = 0x0300;
  request.length = 4;
  const auto reply = device.DescriptorFromNodeConnection(1, request);
  EXPECT_FALSE(reply);
  EXPECT_NE(reply.error(), 0u);
}

}  // namespace

// What the configuration manager promises of device ids, on the fake machine
// and on Windows.
#include <gtest/gtest.h>

#include <string>

#include "contract/machine_stage.h"
#include "platform/device_setup.h"

namespace {

// CM_Get_Device_IDA fills the buffer with the id and leaves out its NUL
// when only that does not fit: an id of exactly the buffer's capacity is
// given, one character more fails.
TEST(DeviceSetupContract, AnIdOfExactlyTheBuffersCapacityIsGiven) {
  contract::FreshMachine();
  platform::DeviceSetup& setup = platform::GetDeviceSetup();
  const platform::CmResult<platform::DevNode> root = setup.RootNode();
  if (!root) {
    GTEST_SKIP() << "Wine's configuration manager cannot walk the device tree "
                    "(CM_Locate_DevNodeA fails with " << platform::ErrorNumber(root.error()) << ")";
  }
  const platform::CmResult<std::string> id = setup.NodeInstanceId(*root, 1024);
  ASSERT_TRUE(id) << platform::ErrorNumber(id.error());
  ASSERT_FALSE(id->empty());
  const uint32_t length = static_cast<uint32_t>(id->size());
  EXPECT_EQ(setup.NodeInstanceId(*root, length).value_or("-"), *id);
  const platform::CmResult<std::string> shorter = setup.NodeInstanceId(*root, length - 1);
  ASSERT_FALSE(shorter);
  EXPECT_EQ(shorter.error(), platform::kCrBufferSmall);
}

}  // namespace

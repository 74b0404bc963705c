// Whether the scanning software runs, told by the product's single-instance
// mutex.
#include "sections/running_software/running_software.h"

#include "machines/machine_fixture.h"
#include "platform/fake/fake_mutexes.h"

namespace {

class RunningSoftwareTest : public MachineTest {};

TEST_F(RunningSoftwareTest, FollowsTheProductMutex) {
  EXPECT_EQ(sections::running_software::Section(),
            "\r\nNow ultrasound scanning software is not running.\r\n");
  fake::Mutexes().heldElsewhere.insert("LumoraII_SingleInstanceMutex");
  EXPECT_EQ(sections::running_software::Section(),
            "\r\nNow ultrasound scanning software is running.\r\n");
  EXPECT_EQ(fake::Mutexes().openHandles, 0);
  EXPECT_EQ(fake::Mutexes().releases, 2);
  fake::Mutexes().creationFails = true;
  EXPECT_EQ(sections::running_software::Section(),
            "\r\nNow ultrasound scanning software is not running.\r\n");
}

}  // namespace

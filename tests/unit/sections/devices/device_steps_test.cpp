// Steps 13 to 16 of the report with the program's own collectors.
#include "report/report_driver.h"

#include "app/default_collectors.h"
#include "machines/machine_fixture.h"
#include "machines/scanner_pc_devices.h"

using app::DefaultCollectors;
using report::ReportDriver;

namespace {

class DeviceStepsTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    scanner_pc_devices::Describe();
  }
};

TEST_F(DeviceStepsTest, TheUsbControllersAreFollowedByTheirTree) {
  ReportDriver driver(DefaultCollectors());
  const std::string text = driver.GatherReport(13);
  EXPECT_EQ(text.rfind("\r\n\r\n*** Universal Serial Bus controllers *** \r\n"
                       "Standard Enhanced PCI to USB Host Controller ; ",
                       0),
            0u)
      << text;
  const size_t tree = text.find("\r\n\r\nUSB Root Hub: Standard Enhanced PCI to USB Host Controller; ");
  EXPECT_NE(tree, std::string::npos) << text;
  EXPECT_EQ(text.substr(text.size() - 6), "; \r\n\r\n");
}

TEST_F(DeviceStepsTest, OtherDevicesAreThoseOfNoClass) {
  ReportDriver driver(DefaultCollectors());
  EXPECT_EQ(driver.GatherReport(16),
            "\r\n*** Other devices *** \r\n"
            "Lumora Footswitch ; USB\\VID_1FC9&PID_2020&REV_0100 ; \r\n"
            "^ Status code (dec): 28. CM_PROB_FAILED_INSTALL\r\n"
            "\r\n");
  EXPECT_EQ(driver.GatherReport(15),
            "\r\n*** Imaging devices *** \r\n"
            "Lumora II Ultrasound Probe ; USB\\VID_1FC9&PID_2017&REV_0200 ; \r\n"
            "\r\n");
}

}  // namespace

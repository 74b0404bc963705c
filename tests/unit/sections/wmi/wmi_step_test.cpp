// Step 12 of the report with the program's own collectors.
#include "report/report_driver.h"

#include "app/default_collectors.h"
#include "machines/machine_fixture.h"
#include "machines/scanner_pc_inventory.h"

using app::DefaultCollectors;
using report::ReportDriver;

namespace {

class WmiStepTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    scanner_pc::Describe();
  }
};

TEST_F(WmiStepTest, TheInventoryStandsInTheReport) {
  ReportDriver driver(DefaultCollectors());
  const std::string text = driver.GatherReport(12);
  EXPECT_EQ(text.rfind("\r\n*** WMI INFORMATION ***\r\nCPU registry : \t\t", 0), 0u) << text;
  EXPECT_EQ(text.find("WARNING. WMI"), std::string::npos);
  EXPECT_TRUE(driver.wmiAvailable);
}

TEST_F(WmiStepTest, WithoutAScreenSizeTheSummaryLinesStandInItsPlace) {
  scanner_pc::Instances("Win32_DisplayConfiguration").clear();
  ReportDriver driver(DefaultCollectors());
  EXPECT_EQ(driver.GatherReport(12),
            "\r\nWARNING. WMI information not available. Will use other methods.\r\n"
            "CPU: \t\t\tGenuineIntel;        Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz; x86 Family 6 "
            "Model 158 Stepping 10; 3192 MHz; \r\n"
            "CPU count: \t\t12\r\n"
            "Video settings: \t\t( width x height x bits per pixel @ refresh ) = ( 1920 x 1080 x "
            "32 @ 60 ); \r\n"
            "IP Address: \t\t192.168.1.17\r\n");
  EXPECT_FALSE(driver.wmiAvailable);
}

}  // namespace

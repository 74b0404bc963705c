#include "sections/wmi/machine_summary.h"

#include <functional>

#include "machines/machine_fixture.h"
#include "machines/scanner_pc_inventory.h"

using sections::wmi::CollectMachineSummary;

namespace {

const char kCpuLine[] =
    "CPU: \t\t\tGenuineIntel;        Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz; x86 Family 6 Model "
    "158 Stepping 10; 3192 MHz; \r\n";
const char kVideoLine[] =
    "Video settings: \t\t( width x height x bits per pixel @ refresh ) = ( 1920 x 1080 x 32 @ 60 "
    "); \r\n";

class MachineSummaryTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    scanner_pc::DescribeRegistry();
    scanner_pc::DescribePlatform();
  }
};

TEST_F(MachineSummaryTest, FourLinesOnATypicalMachine) {
  // Only the first of the host's addresses is printed.
  EXPECT_EQ(CollectMachineSummary(), std::string(kCpuLine) + "CPU count: \t\t12\r\n" +
                                         kVideoLine + "IP Address: \t\t192.168.1.17\r\n");
  EXPECT_EQ(fake::Sockets().openSessions, 0);
  EXPECT_EQ(fake::Sockets().cleanups, 1);
  EXPECT_EQ(fake::Registry().openKeys, 0);
}

TEST_F(MachineSummaryTest, NoRegistryValuesAndNoProcessorCount) {
  fake::Registry().Clear();
  fake::Processors().count = 0;
  fake::Display().hasMode = false;
  fake::Sockets().startFails = true;
  EXPECT_EQ(CollectMachineSummary(), "CPU: \t\t\t; ; ; 0 MHz; \r\nCPU count: \t\t1\r\n");
  EXPECT_EQ(fake::Sockets().cleanups, 0);
}

TEST_F(MachineSummaryTest, TheAddressLineNeedsANameThatResolves) {
  struct Case {
    const char* what;
    std::function<void()> change;
    int cleanups;
  };
  const Case cases[] = {
      {"sockets do not start", [] { fake::Sockets().startFails = true; }, 0},
      {"no host name", [] { fake::Sockets().hostNameFails = true; }, 1},
      {"the name does not resolve", [] { fake::Sockets().addresses.clear(); }, 1},
  };
  for (const Case& c : cases) {
    fake::ResetMachine();
    scanner_pc::DescribeRegistry();
    scanner_pc::DescribePlatform();
    c.change();
    EXPECT_EQ(CollectMachineSummary(),
              std::string(kCpuLine) + "CPU count: \t\t12\r\n" + kVideoLine)
        << c.what;
    EXPECT_EQ(fake::Sockets().cleanups, c.cleanups) << c.what;
    EXPECT_EQ(fake::Sockets().openSessions, 0) << c.what;
  }
}

TEST_F(MachineSummaryTest, ACountAboveTheSignedRangeIsRaisedToOne) {
  fake::Processors().count = 0x80000000u;
  const std::string text = CollectMachineSummary();
  EXPECT_NE(text.find("CPU count: \t\t1\r\n"), std::string::npos) << text;
}

}  // namespace

// The device-class listings and the USB tree of the real program under
// Wine, against what a probe of the test's own reads from Wine's device
// database through the wide SetupDi calls. Wine has no USB host controller,
// so the tree adds nothing; a fresh prefix registers no "USB" or "MEDIA"
// class and has no imaging device and none without a class.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "e2e_paths.h"
#include "program_fixture.h"

namespace e2e {
namespace {

constexpr char kProbePath[] = "C:\\probe\\device_probe.exe";
constexpr char kExpectedPath[] = "C:\\probe\\expected.txt";
constexpr std::chrono::seconds kProbeTimeout{120};
// Step 17 follows the device listings.
constexpr char kNextSection[] = "\r\n*** Registry Classes Information ***\r\n";

class DeviceSectionsTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    session_.CopyIn(std::string(kProbesFolder) + "/device_probe.exe", kProbePath);
  }

  void Probe(const std::vector<std::string>& arguments) {
    std::vector<std::string> command = {kProbePath};
    command.insert(command.end(), arguments.begin(), arguments.end());
    const CommandResult probe = session_.Wine(command, session_.Root(), kProbeTimeout);
    ASSERT_TRUE(probe.finished);
    ASSERT_EQ(probe.exitCode, 0) << probe.output;
  }

  // Steps 13 to 16 as the probe reads the devices, up to the next section.
  std::string ExpectedSteps() {
    Probe({"expect", kExpectedPath});
    const auto expected = session_.ReadFile(kExpectedPath);
    EXPECT_TRUE(expected.has_value());
    return "\r\n\r\n" + expected.value_or("<no probe text>") + kNextSection;
  }

  // The log around the device listings, to show what differs.
  static std::string DeviceSteps(const std::string& log) {
    const size_t next = log.find(kNextSection);
    if (next == std::string::npos) return "<no registry classes section>";
    const size_t start = next > 600 ? next - 600 : 0;
    return log.substr(start, next + sizeof kNextSection - 1 - start);
  }
};

TEST_F(DeviceSectionsTest, AFreshPrefixListsItsEmptyClassesOnly) {
  const std::string expected = ExpectedSteps();
  // What Wine's database gives in a fresh prefix: no USB or MEDIA class, and
  // the imaging and unknown listings with no device.
  ASSERT_EQ(expected,
            "\r\n\r\n" "\r\n" "\r\n*** Imaging devices *** \r\n\r\n"
            "\r\n*** Other devices *** \r\n\r\n" +
                std::string(kNextSection));
  RunToEnd();
  const std::string log = Log();
  ASSERT_FALSE(log.empty()) << "no diagsnap.log";
  EXPECT_NE(log.find(expected), std::string::npos) << DeviceSteps(log);
  EXPECT_EQ(log.find("USB Root Hub: "), std::string::npos);
  EXPECT_EQ(log.find("*** Universal Serial Bus controllers"), std::string::npos);
}

TEST_F(DeviceSectionsTest, StagedDevicesOfTheImagingClassAndOfNoClass) {
  Probe({"stage"});
  const std::string expected = ExpectedSteps();
  ASSERT_NE(expected.find("*** Imaging devices *** \r\n"
                          "Lumora II Ultrasound Probe ; USB\\VID_1FC9&PID_2017&REV_0200 ; \r\n"),
            std::string::npos)
      << expected;
  ASSERT_NE(expected.find("*** Other devices *** \r\n"
                          "Lumora Footswitch ; USB\\VID_1FC9&PID_2020&REV_0100 ; \r\n"),
            std::string::npos)
      << expected;
  RunToEnd();
  const std::string log = Log();
  ASSERT_FALSE(log.empty()) << "no diagsnap.log";
  EXPECT_NE(log.find(expected), std::string::npos) << DeviceSteps(log);
}

}  // namespace
}  // namespace e2e

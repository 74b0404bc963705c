// The gathering on this machine with collectors that fault: each hardware
// fault inside a guarded piece costs that piece only, a fault in the product
// log step costs that step only, and a fault outside the gathering still ends
// in the failure handler, which shows the complete log.
#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <string>
#include <vector>

#include "e2e_paths.h"
#include "wine_session.h"

namespace e2e {
namespace {

using std::chrono::seconds;

constexpr char kProbeFolder[] = "C:\\KORAVEL\\Service Tools";
constexpr char kProbePath[] = "C:\\KORAVEL\\Service Tools\\fault_probe.exe";
constexpr char kWorkFolder[] = "C:\\users\\Public\\support desk";
constexpr char kLogPath[] = "C:\\users\\Public\\support desk\\diagsnap.log";
constexpr seconds kProbeTimeout{120};
constexpr seconds kNotepadTimeout{60};
// The probe's exit code when the gathering ended without the failure handler.
constexpr int kGathered = 3;

// Step by step, what the faulting collectors leave in the report; the
// product log step prints the log staged beside the probe.
const char kProductLogStep[] = "\r\n*** Quorra Log File ***\r\nquorra line\r\n";
std::string ExpectedReport(bool withProductLogStep) {
  return std::string("\r\nSYSTEM INFORMATION 2.2\r\n\r\nCurrent date and time: DATE \r\n\r\n") +
         "[os][updates]\r\n" +
         "\r\n" +            // .NET: division by zero after the line end
         "\r\n[runtimes]" +  //
         "\r\n" +            // DirectX: illegal instruction
         "\r\n[ie]\r\n[msi]" +
         "\r\n" +  // disks: a C++ exception, for comparison
         "" +      // memory: access violation
         "\r\n[dirs]" + "\r\nNow ultrasound scanning software is not running.\r\n" +
         "\r\n[user]" +
         // The WMI inventory raised Wine's unimplemented-function exception.
         "\r\nWARNING. WMI information not available. Will use other methods.\r\n[summary]" +
         "\r\n\r\n[usb tree]" +  // USB controllers: in-page error
         "\r\n[devices MEDIA]\r\n[devices Image]\r\n[devices Unknown]" +
         "\r\n[classes]\r\n[files]\r\n[software]\r\n[processes]\r\n[4d]" +
         (withProductLogStep ? kProductLogStep : "") +
         // The classic reader faults after the warning was appended.
         "\r\n[events 5]WARNING. WMI information not available.\r\nWill try to get driver log "
         "data without WMI.\r\nAlternative way is to use Dureravoza Vezorur Evarera utility at "
         "Windows system tray.\r\n\r\n";
}

std::string WithoutDate(const std::string& log) {
  static const std::regex date(R"(Current date and time: \d{4}\.\d\d\.\d\d  \d\d:\d\d:\d\d )");
  return std::regex_replace(log, date, "Current date and time: DATE ");
}

class FaultGuardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    session_.CopyIn(std::string(kProbesFolder) + "/fault_probe.exe", kProbePath);
    session_.WriteFile(std::string(kProbeFolder) + "\\quorra.log", "quorra line");
    session_.MakeFolder(kWorkFolder);
  }

  CommandResult RunProbe(const char* mode) {
    return session_.Wine({kProbePath, mode}, session_.HostPath(kWorkFolder), kProbeTimeout);
  }

  std::string Log() { return WithoutDate(session_.ReadFile(kLogPath).value_or("[no log]")); }

  WineSession session_;
};

TEST_F(FaultGuardTest, FaultInAGuardedPieceCostsThatPieceOnly) {
  const CommandResult probe = RunProbe("pieces");
  ASSERT_TRUE(probe.finished);
  EXPECT_EQ(probe.exitCode, kGathered) << probe.output;
  EXPECT_EQ(Log(), ExpectedReport(true));
}

TEST_F(FaultGuardTest, FaultInTheProductLogStepCostsThatStepOnly) {
  const CommandResult probe = RunProbe("step22");
  ASSERT_TRUE(probe.finished);
  EXPECT_EQ(probe.exitCode, kGathered) << probe.output;
  EXPECT_EQ(Log(), ExpectedReport(false));
}

TEST_F(FaultGuardTest, FaultOutsideTheGatheringReachesTheFailureHandler) {
  // The mailer's stand-in records its command line beside itself: here it
  // takes the place of every Notepad the shell might pick.
  ASSERT_GT(session_.ReplaceNotepad(std::string(kStandinsFolder) + "/RelayMail.exe"), 0)
      << "no Notepad in the prefix to stand in for";

  const CommandResult probe = RunProbe("dialog");
  ASSERT_TRUE(probe.finished);
  EXPECT_EQ(probe.exitCode, 0) << probe.output;
  EXPECT_EQ(session_.WaitForNotepadRecords(kNotepadTimeout).size(), 1u)
      << "Notepad was not started, or did not end";
  // Every step had been gathered and written when the fault came.
  EXPECT_EQ(Log(), ExpectedReport(false));
}

}  // namespace
}  // namespace e2e

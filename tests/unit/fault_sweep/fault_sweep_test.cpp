// Every platform call the whole report makes on the scanner PC, made to fail
// in turn: once, and for good in its area from that call on. A fault costs
// the step it falls in and nothing else, except where the report carries a
// failure on to a later step on purpose.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fault_sweep/faulted_gathering.h"

namespace fault_sweep {
namespace {

using Mode = fake::FaultPoint::Mode;

constexpr int kLastStep = 23;
constexpr char kWmiUnavailable[] =
    "\r\nWARNING. WMI information not available. Will use other methods.\r\n";

// How each step begins, whatever failed in it: its header, or the text that
// stands for the whole section when it could not be gathered.
struct Beginning {
  std::string text;
  bool whole = false;  // the step's whole text
};
const std::vector<std::vector<Beginning>> kStepBeginnings = {
    {{"\r\nSYSTEM INFORMATION 2.2\r\n\r\n"}},
    {{"*** Operating System *** \r\n\r\n"}, {"Cannot get OS information."}},
    {{"\r\n*** Microsoft .NET Framework *** \r\n"}},
    {{"\r\n*** Microsoft Visual C++ Redistributable Setups ***\r\n"}},
    {{"\r\n*** DirectX *** \r\n"}},
    {{"\r\n*** Internet Explorer *** \r\n"}},
    {{"\r\n*** Windows Installer (MSI Installer) *** \r\n"}},
    {{"\r\n*** Logical Disks *** \r\n"}},
    {{"*** Memory ***\r\n"}},
    {{"\r\n*** Directories ***\r\n"}},
    {{"\r\nNow ultrasound scanning software is running.\r\n", true},
     {"\r\nNow ultrasound scanning software is not running.\r\n", true}},
    {{"\r\n*** User account ***\r\n"}},
    {{"\r\n*** WMI INFORMATION ***\r\n"}, {kWmiUnavailable}},
    // A class that cannot be resolved or enumerated lists nothing, header
    // included; the tree follows.
    {{"\r\n\r\n*** Universal Serial Bus controllers *** \r\n"}, {"\r\n\r\n"}},
    {{"\r\n*** Sound, video and game controllers *** \r\n"}, {"\r\n", true}},
    {{"\r\n*** Imaging devices *** \r\n"}, {"\r\n", true}},
    {{"\r\n*** Other devices *** \r\n"}, {"\r\n", true}},
    {{"\r\n*** Registry Classes Information ***\r\n"}},
    {{"\r\n*** Files Information ***\r\n"}},
    {{"\r\n*** Installed Software Information ***\r\n"}},
    {{"\r\n*** Running Processes ***\r\n"}},
    {{"\r\n*** 4D ***\r\n"}},
    // The product's logs: nothing, or the first log found.
    {{"", true},
     {"\r\n==========================================\r\n"},
     {"\r\n*** Log File 2 ***\r\n"},
     {"\r\n*** Quorra Log File ***\r\n"}},
    // The event logs: their sections follow, or nothing when WMI cannot be
    // opened.
    {{"\r\n"}},
};

bool BeginsAsDocumented(int step, const std::string& text) {
  for (const Beginning& beginning : kStepBeginnings[step]) {
    if (beginning.whole ? text == beginning.text : text.rfind(beginning.text, 0) == 0) {
      return true;
    }
  }
  return false;
}

// What a step gives when one named call in it fails, where that failure has a
// text of its own.
struct DocumentedFailure {
  const char* call;
  int step;
  std::string text;  // the step's text begins with it (step 1: holds it)
};
const std::vector<DocumentedFailure> kDocumentedFailures = {
    // The scanning software counts as not running when no mutex came back.
    {"mutex.Create", 10, "\r\nNow ultrasound scanning software is not running.\r\n"},
    // The update agent's object cannot be created.
    {"windows_update.CreateAutomaticUpdates", 1, "Windows Updates: cannot initialize.\r\n"},
    // Any step of opening WMI failing: an empty inventory, so the warning and
    // the summary lines stand in its place.
    {"wmi.EnterMultithreadedApartment", 12, kWmiUnavailable},
    {"wmi.InitializeSecurity", 12, kWmiUnavailable},
    {"wmi.CreateLocator", 12, kWmiUnavailable},
    {"wmi.ConnectServer", 12, kWmiUnavailable},
    {"wmi.SetProxyBlanket", 12, kWmiUnavailable},
};

// A failure the report carries on to a later step on purpose. The later step
// then gives what it gives when the carried fact is staged from the start.
struct Carry {
  int from;
  int to;
  const char* reason;
};
const std::vector<Carry> kCarries = {
    {12, kLastStep,
     "A WMI inventory shorter than 10 characters marks WMI as unavailable; the event logs "
     "are then read through the classic reader as well."},
};

bool Carried(int from, int to, const Gathering& run, const Gathering& clean) {
  for (const Carry& carry : kCarries) {
    if (carry.from == from && carry.to == to && run.wmiAvailable != clean.wmiAvailable) {
      return true;
    }
  }
  return false;
}

std::string Named(const Gathering& clean, uint64_t call) {
  return "call " + std::to_string(call) + " (" + clean.calls[call - 1] + ", step " +
         std::to_string(clean.StepOf(call)) + ")";
}

// What holds for every run: it ended, no exception escaped a step, every
// step began as documented, and nothing was left open.
void ExpectSound(const Gathering& run, const std::string& name) {
  ASSERT_EQ(run.steps.size(), 24u) << name;
  for (int step = 0; step <= kLastStep; ++step) {
    EXPECT_FALSE(run.threw[step]) << name << ": step " << step << " threw";
    EXPECT_TRUE(BeginsAsDocumented(step, run.steps[step]))
        << name << ": step " << step << " begins " << run.steps[step].substr(0, 60);
  }
  EXPECT_EQ(run.leaks, std::vector<std::string>()) << name;
}

class FaultSweepTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    clean_ = new Gathering(Gather(Plan()));
    staged_ = new std::map<std::pair<std::string, bool>, Gathering>();
  }
  static void TearDownTestSuite() {
    delete clean_;
    delete staged_;
  }

  // A run with `area` failing from its first call on ("" : no area) and
  // step 23 reading `wmiAvailable`.
  static const Gathering& Staged(const std::string& area, bool wmiAvailable) {
    const auto key = std::make_pair(area, wmiAvailable);
    auto found = staged_->find(key);
    if (found != staged_->end()) return found->second;
    Plan plan;
    plan.mode = Mode::kPersistent;
    plan.wmiAvailableAtStep23 = wmiAvailable;
    for (uint64_t call = 1; !area.empty() && call <= clean_->calls.size(); ++call) {
      if (fake::FaultPoint::AreaOf(clean_->calls[call - 1]) == area) {
        plan.call = call;
        break;
      }
    }
    return staged_->emplace(key, Gather(plan)).first->second;
  }

  static Gathering* clean_;
  static std::map<std::pair<std::string, bool>, Gathering>* staged_;
};

Gathering* FaultSweepTest::clean_ = nullptr;
std::map<std::pair<std::string, bool>, Gathering>* FaultSweepTest::staged_ = nullptr;

TEST_F(FaultSweepTest, TheFaultFreeRunIsSoundAndEveryStepCallsThePlatform) {
  const Gathering& clean = *clean_;
  ExpectSound(clean, "no fault");
  EXPECT_TRUE(clean.wmiAvailable);
  // The report ends with the System event log.
  EXPECT_NE(clean.steps[kLastStep].find("*** System Event Log Information ***\r\n"),
            std::string::npos);
  // Only the title and the calls of the clock (which cannot fail) make none.
  EXPECT_EQ(clean.callsAfter[0], 0u);
  for (int step = 1; step <= kLastStep; ++step) {
    EXPECT_GT(clean.callsAfter[step], clean.callsAfter[step - 1]) << "step " << step;
  }
}

TEST_F(FaultSweepTest, EachCallFailingOnceCostsItsOwnStepAtMost) {
  const Gathering& clean = *clean_;
  const uint64_t calls = clean.callsAfter.back();
  for (uint64_t call = 1; call <= calls; ++call) {
    const std::string name = Named(clean, call);
    const Gathering run = Gather(Plan{call, Mode::kOnce, std::nullopt});
    ExpectSound(run, name);
    ASSERT_EQ(run.calls.size(), run.callsAfter.back()) << name;
    const int faulted = clean.StepOf(call);
    // The calls before the fault are the same calls.
    ASSERT_EQ(run.StepOf(call), faulted) << name;
    for (int step = 0; step <= kLastStep; ++step) {
      if (step == faulted) continue;
      if (Carried(faulted, step, run, clean)) {
        EXPECT_EQ(run.steps[step], Staged("", run.wmiAvailable).steps[step])
            << name << " carried to step " << step;
      } else {
        EXPECT_EQ(run.steps[step], clean.steps[step]) << name << " cost step " << step;
      }
    }
    for (const DocumentedFailure& failure : kDocumentedFailures) {
      if (failure.step != faulted || std::string(failure.call) != clean.calls[call - 1]) continue;
      // The update agent's line follows the operating-system section.
      const size_t at = run.steps[faulted].find(failure.text);
      EXPECT_TRUE(failure.step == 1 ? at != std::string::npos : at == 0) << name;
    }
    EXPECT_NE(run.steps[kLastStep].find("*** System Event Log Information ***\r\n"),
              std::string::npos)
        << name;
  }
}

TEST_F(FaultSweepTest, AnAreaBreakingForGoodCostsTheStepsThatUseItFromThereOn) {
  const Gathering& clean = *clean_;
  const uint64_t calls = clean.callsAfter.back();
  for (uint64_t call = 1; call <= calls; ++call) {
    const std::string name = Named(clean, call) + " for good";
    const Gathering run = Gather(Plan{call, Mode::kPersistent, std::nullopt});
    ExpectSound(run, name);
    const int faulted = clean.StepOf(call);
    const Gathering& broken = Staged(fake::FaultPoint::AreaOf(clean.calls[call - 1]),
                                     run.wmiAvailable);
    for (int step = 0; step < faulted; ++step) {
      EXPECT_EQ(run.steps[step], clean.steps[step]) << name << " cost step " << step;
    }
    for (int step = faulted + 1; step <= kLastStep; ++step) {
      EXPECT_EQ(run.steps[step], broken.steps[step]) << name << " at step " << step;
    }
  }
}

TEST_F(FaultSweepTest, AreasBrokenFromTheStartGiveTheirDocumentedTexts) {
  // The version queries fail: the operating-system section is the one text.
  // Device setup failing: each class listing is empty, header included.
  const Gathering& noDevices = Staged("device_setup", true);
  for (int step : {14, 15, 16}) EXPECT_EQ(noDevices.steps[step], "\r\n") << "step " << step;
  // No mutex can be created: the software counts as not running.
  EXPECT_EQ(Staged("mutex", true).steps[10],
            "\r\nNow ultrasound scanning software is not running.\r\n");
  // WMI cannot be opened: the warning and the summary lines, and the event
  // logs through the classic reader after the three-line warning.
  const Gathering& noWmi = Staged("wmi", false);
  EXPECT_EQ(noWmi.steps[12].rfind(kWmiUnavailable, 0), 0u);
  EXPECT_FALSE(noWmi.wmiAvailable);
  EXPECT_EQ(noWmi.steps[kLastStep].rfind(
                "\r\nWARNING. WMI information not available.\r\nWill try to get driver log data "
                "without WMI.\r\n",
                0),
            0u);
}

}  // namespace
}  // namespace fault_sweep

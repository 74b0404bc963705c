// Every platform call the whole report makes on the scanner PC (and on the
// same PC without WMI, and without process snapshots), made to fail in turn:
// once, and for good in its area from that call on. A fault costs
// the step it falls in and nothing else, except where the report carries a
// failure on to a later step on purpose.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <tuple>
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
    // No list of processes by either way: no section at all.
    {{"\r\n*** Running Processes ***\r\n"}, {"\r\n", true}},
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
enum class Placement {
  kBegins,
  kHolds,
  kEnds,
  kDropsLines,  // the fault-free text without one line that begins with `text`
};
struct DocumentedFailure {
  const char* call;
  int step;
  int occurrence;  // the call's n-th time in the step; -1: its last; 0: any
  Placement placement;
  std::string text;
};
const std::vector<DocumentedFailure> kDocumentedFailures = {
    // The scanning software counts as not running when no mutex came back.
    {"mutex.Create", 10, 1, Placement::kBegins,
     "\r\nNow ultrasound scanning software is not running.\r\n"},
    // The update agent's object cannot be created; the line follows the
    // operating-system section.
    {"windows_update.CreateAutomaticUpdates", 1, 1, Placement::kHolds,
     "Windows Updates: cannot initialize.\r\n"},
    // Any step of opening WMI failing: an empty inventory, so the warning and
    // the summary lines stand in its place.
    {"wmi.EnterMultithreadedApartment", 12, 1, Placement::kBegins, kWmiUnavailable},
    {"wmi.InitializeSecurity", 12, 1, Placement::kBegins, kWmiUnavailable},
    {"wmi.CreateLocator", 12, 1, Placement::kBegins, kWmiUnavailable},
    {"wmi.ConnectServer", 12, 1, Placement::kBegins, kWmiUnavailable},
    {"wmi.SetProxyBlanket", 12, 1, Placement::kBegins, kWmiUnavailable},
    // The classic reader: the Application log cannot be opened, and nothing
    // follows; the System log cannot be opened, and the block ends there.
    {"event_logs.Open", 23, 1, Placement::kEnds,
     "*** WARNING: Failed to open Application event log.\r\n"},
    {"event_logs.Open", 23, -1, Placement::kEnds,
     "!* WARNING: Failed to open System event log.\r\n"},
    // A device's status query failing prints no problem line under it; the
    // listing goes on.
    {"device_setup.NodeStatus", 14, 0, Placement::kDropsLines, "^ Status code (dec): "},
    {"device_setup.NodeStatus", 15, 0, Placement::kDropsLines, "^ Status code (dec): "},
    {"device_setup.NodeStatus", 16, 0, Placement::kDropsLines, "^ Status code (dec): "},
};

// `text` without its first line that begins with `start`.
std::string WithoutALine(const std::string& text, const std::string& start, size_t from) {
  const size_t at = text.find("\n" + start, from);
  if (at == std::string::npos) return text;
  const size_t end = text.find('\n', at + 1);
  return text.substr(0, at + 1) + (end == std::string::npos ? "" : text.substr(end + 1));
}

// Whether `text` is `clean` without one of its lines that begin with `start`.
bool DropsOneLine(const std::string& text, const std::string& clean, const std::string& start) {
  for (size_t from = 0; (from = clean.find("\n" + start, from)) != std::string::npos; ++from) {
    if (WithoutALine(clean, start, from) == text) return true;
  }
  return text == clean;  // a device without a problem line to lose
}

bool Placed(const std::string& text, const std::string& clean, Placement placement,
            const std::string& part) {
  switch (placement) {
    case Placement::kDropsLines:
      return DropsOneLine(text, clean, part);
    case Placement::kBegins:
      return text.rfind(part, 0) == 0;
    case Placement::kHolds:
      return text.find(part) != std::string::npos;
    case Placement::kEnds:
      return text.size() >= part.size() &&
             text.compare(text.size() - part.size(), part.size(), part) == 0;
  }
  return false;
}

// Whether call `call` of `clean` is the failure's call.
bool IsCallOf(const DocumentedFailure& failure, const Gathering& clean, uint64_t call) {
  if (clean.StepOf(call) != failure.step || std::string(failure.call) != clean.calls[call - 1]) {
    return false;
  }
  std::vector<uint64_t> same;
  const uint64_t first = failure.step == 0 ? 1 : clean.callsAfter[failure.step - 1] + 1;
  for (uint64_t at = first; at <= clean.callsAfter[failure.step]; ++at) {
    if (std::string(failure.call) == clean.calls[at - 1]) same.push_back(at);
  }
  if (failure.occurrence == 0) return true;
  const size_t index = failure.occurrence < 0 ? same.size() - 1 : failure.occurrence - 1;
  return index < same.size() && same[index] == call;
}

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

class FaultSweepTest : public ::testing::TestWithParam<Machine> {
 protected:
  static void TearDownTestSuite() { Runs().clear(); }

  static const Gathering& Clean() { return Staged("", true, true); }

  // A run with `area` failing from its first call on ("": none) and step 23
  // reading `wmiAvailable` (unless `asItIs`), cached for the suite.
  static const Gathering& Staged(const std::string& area, bool wmiAvailable,
                                 bool asItIs = false) {
    const Machine machine = GetParam();
    const auto key = std::make_tuple(machine, area, wmiAvailable, asItIs);
    const auto found = Runs().find(key);
    if (found != Runs().end()) return found->second;
    Plan plan;
    plan.mode = Mode::kPersistent;
    if (!asItIs) plan.wmiAvailableAtStep23 = wmiAvailable;
    if (!area.empty()) {
      const Gathering& clean = Clean();
      for (uint64_t call = 1; call <= clean.calls.size(); ++call) {
        if (fake::FaultPoint::AreaOf(clean.calls[call - 1]) == area) {
          plan.call = call;
          break;
        }
      }
    }
    return Runs().emplace(key, Gather(machine, plan)).first->second;
  }

 private:
  using Key = std::tuple<Machine, std::string, bool, bool>;
  static std::map<Key, Gathering>& Runs() {
    static std::map<Key, Gathering> runs;
    return runs;
  }
};

TEST_P(FaultSweepTest, TheFaultFreeRunIsSoundAndEveryStepCallsThePlatform) {
  const Gathering& clean = Clean();
  ExpectSound(clean, "no fault");
  EXPECT_EQ(clean.wmiAvailable, GetParam() != Machine::kScannerPcWithoutWmi);
  // The report ends with the System event log.
  EXPECT_NE(clean.steps[kLastStep].find("*** System Event Log Information ***\r\n"),
            std::string::npos);
  // Only the title and the calls of the clock (which cannot fail) make none.
  EXPECT_EQ(clean.callsAfter[0], 0u);
  for (int step = 1; step <= kLastStep; ++step) {
    EXPECT_GT(clean.callsAfter[step], clean.callsAfter[step - 1]) << "step " << step;
  }
}

TEST_P(FaultSweepTest, EachCallFailingOnceCostsItsOwnStepAtMost) {
  const Gathering& clean = Clean();
  const uint64_t calls = clean.callsAfter.back();
  int documented = 0;
  for (uint64_t call = 1; call <= calls; ++call) {
    const std::string name = Named(clean, call);
    const Gathering run = Gather(GetParam(), Plan{call, Mode::kOnce, std::nullopt});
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
    bool endsEarly = false;
    for (const DocumentedFailure& failure : kDocumentedFailures) {
      if (!IsCallOf(failure, clean, call)) continue;
      ++documented;
      endsEarly = failure.step == kLastStep;
      EXPECT_TRUE(Placed(run.steps[faulted], clean.steps[faulted], failure.placement,
                         failure.text))
          << name << " gave " << run.steps[faulted].substr(0, 300);
    }
    // The report's last section is there, unless the event logs end early
    // on purpose.
    if (!endsEarly) {
      EXPECT_NE(run.steps[kLastStep].find("*** System Event Log Information ***\r\n"),
                std::string::npos)
          << name;
    }
  }
  // Each machine meets some of the failures that have texts of their own.
  EXPECT_GT(documented, 0);
}

TEST_P(FaultSweepTest, AnAreaBreakingForGoodCostsTheStepsThatUseItFromThereOn) {
  const Gathering& clean = Clean();
  const uint64_t calls = clean.callsAfter.back();
  for (uint64_t call = 1; call <= calls; ++call) {
    const std::string name = Named(clean, call) + " for good";
    const Gathering run = Gather(GetParam(), Plan{call, Mode::kPersistent, std::nullopt});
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

TEST_P(FaultSweepTest, AreasBrokenFromTheStartGiveTheirDocumentedTexts) {
  if (GetParam() != Machine::kScannerPc) GTEST_SKIP() << "the scanner PC's own areas";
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

INSTANTIATE_TEST_SUITE_P(Machines, FaultSweepTest,
                         ::testing::Values(Machine::kScannerPc, Machine::kScannerPcWithoutWmi,
                                           Machine::kScannerPcWithoutSnapshots),
                         [](const ::testing::TestParamInfo<Machine>& info) {
                           switch (info.param) {
                             case Machine::kScannerPcWithoutWmi:
                               return "ScannerPcWithoutWmi";
                             case Machine::kScannerPcWithoutSnapshots:
                               return "ScannerPcWithoutSnapshots";
                             default:
                               return "ScannerPc";
                           }
                         });

}  // namespace
}  // namespace fault_sweep

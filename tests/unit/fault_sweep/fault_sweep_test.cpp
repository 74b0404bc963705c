// Every platform call the whole report makes on the scanner PC (and on the
// same PC without WMI, and without process snapshots), made to fail in turn:
// once, and for good in its area from that call on. A fault costs
// the step it falls in and nothing else, except where the report carries a
// failure on to a later step on purpose.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "unit/fault_sweep/documented_outcomes.h"
#include "unit/fault_sweep/faulted_gathering.h"
#include "unit/fault_sweep/listing_items.h"

namespace fault_sweep {
namespace {

using Mode = fake::FaultPoint::Mode;

std::string Named(const Gathering& clean, uint64_t call) {
  return "call " + std::to_string(call) + " (" + clean.calls[call - 1] + ", step " +
         std::to_string(clean.StepOf(call)) + ")";
}

// Says on the error stream, before the run, which call is about to fail, so
// that a run that never ends is named.
void Announce(const std::string& name) {
  std::fprintf(stderr, "fault sweep: failing %s\n", name.c_str());
  std::fflush(stderr);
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

// A gathering on `machine` with every call of `area` failing ("": none) and
// step 23 reading `wmiAvailable` (unless not given): the first call of the
// area in `clean` fails for good.
Gathering BrokenFromTheStart(Machine machine, const Gathering& clean, const std::string& area,
                             std::optional<bool> wmiAvailable) {
  Plan plan;
  plan.mode = Mode::kPersistent;
  plan.wmiAvailableAtStep23 = wmiAvailable;
  for (uint64_t call = 1; !area.empty() && call <= clean.calls.size(); ++call) {
    if (fake::FaultPoint::AreaOf(clean.calls[call - 1]) == area) {
      plan.call = call;
      break;
    }
  }
  return Gather(machine, plan);
}

class FaultSweepTest : public ::testing::TestWithParam<Machine> {
 protected:
  static void TearDownTestSuite() { Runs().clear(); }

  static const Gathering& Clean() { return Cached("", std::nullopt); }

  // BrokenFromTheStart, once for the suite.
  static const Gathering& Staged(const std::string& area, bool wmiAvailable) {
    return Cached(area, wmiAvailable);
  }

 private:
  using Key = std::tuple<Machine, std::string, std::optional<bool>>;
  static std::map<Key, Gathering>& Runs() {
    static std::map<Key, Gathering> runs;
    return runs;
  }
  static const Gathering& Cached(const std::string& area, std::optional<bool> wmiAvailable) {
    const Key key(GetParam(), area, wmiAvailable);
    const auto found = Runs().find(key);
    if (found != Runs().end()) return found->second;
    const Gathering gathering =
        area.empty() && !wmiAvailable ? Gather(GetParam(), Plan())
                                      : BrokenFromTheStart(GetParam(), Clean(), area, wmiAvailable);
    return Runs().emplace(key, gathering).first->second;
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
  // For each listing step, the furthest item a fault so far has changed, and
  // the items a fault changed alone.
  std::map<int, int> reached;
  std::map<int, std::set<int>> alone;
  std::map<int, int> itemsOf;
  std::map<int, int> reachedFirst;  // the first item a fault of one item changed
  for (uint64_t call = 1; call <= calls; ++call) {
    const std::string name = Named(clean, call);
    Announce(name);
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
    // A fault in a listing's item costs that item at most: the items before
    // it and after it stay byte for byte. The calls go through the items in
    // order, so no fault may change an item before one that an earlier
    // call's fault already reached.
    const std::optional<ItemChange> change =
        IsListing(faulted) ? ChangedItems(faulted, run.steps[faulted], clean.steps[faulted])
                           : std::nullopt;
    if (change && change->first < 0) {
      EXPECT_TRUE(MayGoWhole(faulted)) << name << " lost the header of step " << faulted;
    } else if (change) {
      const std::string gave = name + " gave " + change->changed.substr(0, 600);
      const Reach reach = ReachOf(clean, call);
      switch (reach) {
        case Reach::kOneItem:
          EXPECT_EQ(change->first, change->last)
              << name << " changed items " << change->first << " to " << change->last << " of "
              << change->items << "; " << gave;
          break;
        case Reach::kEndsList:
          EXPECT_TRUE(LosesLinesOnly(run.steps[faulted], clean.steps[faulted])) << gave;
          break;
        case Reach::kManyItems:
          break;
      }
      if (change->first == change->last) alone[faulted].insert(change->first);
      if (reach == Reach::kOneItem) reachedFirst.try_emplace(faulted, change->first);
      itemsOf[faulted] = change->items;
      int& furthest = reached.try_emplace(faulted, 0).first->second;
      EXPECT_GE(change->first, furthest)
          << name << " changed item " << change->first << " after a fault reached item "
          << furthest << "; " << gave;
      furthest = std::max(furthest, change->first);
    }
    bool endsEarly = false;
    for (const DocumentedFailure& failure : kDocumentedFailures) {
      if (!IsCallOf(failure, clean, call, Mode::kOnce)) continue;
      ++documented;
      endsEarly = failure.at.step == kLastStep;
      EXPECT_TRUE(Placed(run.steps[faulted], clean.steps[faulted], failure))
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
  // In every listing of several items, the first item any fault changes is
  // changed alone by a fault, items after it compared, and so is another.
  EXPECT_GT(documented, 0);
  EXPECT_FALSE(itemsOf.empty());
  for (const auto& [step, items] : itemsOf) {
    if (items < 2) continue;
    ASSERT_FALSE(alone[step].empty()) << "no item faulted alone in step " << step;
    EXPECT_EQ(*alone[step].begin(), reachedFirst[step]) << "step " << step;
    EXPECT_LT(*alone[step].begin(), items - 1) << "step " << step;
    EXPECT_GE(alone[step].size(), 2u) << "one item only faulted alone in step " << step;
  }
}

TEST_P(FaultSweepTest, AnAreaBreakingForGoodCostsTheStepsThatUseItFromThereOn) {
  const Gathering& clean = Clean();
  const uint64_t calls = clean.callsAfter.back();
  for (uint64_t call = 1; call <= calls; ++call) {
    const std::string name = Named(clean, call) + " for good";
    Announce(name);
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
    for (const DocumentedFailure& failure : kDocumentedFailures) {
      if (!IsCallOf(failure, clean, call, Mode::kPersistent)) continue;
      EXPECT_TRUE(Placed(run.steps[faulted], clean.steps[faulted], failure))
          << name << " gave " << run.steps[faulted].substr(0, 300);
    }
  }
}

// Every row of the table is met by a call of some machine's report, in the
// way of failing the row names.
TEST(FaultSweepTableTest, EveryDocumentedFailureIsACallTheReportMakes) {
  std::vector<Gathering> cleans;
  for (Machine machine : {Machine::kScannerPc, Machine::kScannerPcWithoutWmi,
                          Machine::kScannerPcWithoutSnapshots}) {
    cleans.push_back(Gather(machine, Plan()));
  }
  for (const DocumentedFailure& failure : kDocumentedFailures) {
    bool met = false;
    for (const Gathering& clean : cleans) {
      for (uint64_t call = 1; call <= clean.calls.size() && !met; ++call) {
        met = IsCallOf(failure, clean, call, Mode::kOnce) ||
              IsCallOf(failure, clean, call, Mode::kPersistent);
      }
    }
    EXPECT_TRUE(met) << failure.at.call << " in step " << failure.at.step << ": " << failure.text;
  }
}

// The failures that are the system's answers: each costs its own step, which
// gives its text.
TEST(FaultSweepTableTest, EachDocumentedAnswerGivesItsTextInItsStepOnly) {
  const Gathering clean = Gather(Machine::kScannerPc, Plan());
  for (const DocumentedAnswer& answer : kDocumentedAnswers) {
    Plan plan;
    plan.stage = answer.stage;
    const Gathering run = Gather(Machine::kScannerPc, plan);
    ExpectSound(run, answer.what);
    const DocumentedFailure failure{{"", answer.step}, Modes::kBoth, answer.placement, answer.text};
    EXPECT_TRUE(Placed(run.steps[answer.step], clean.steps[answer.step], failure))
        << answer.what << " gave " << run.steps[answer.step];
    for (int step = 0; step <= kLastStep; ++step) {
      if (step == answer.step) continue;
      EXPECT_EQ(run.steps[step], clean.steps[step]) << answer.what;
    }
  }
}

TEST(FaultSweepAreasTest, AreasBrokenFromTheStartGiveTheirDocumentedTexts) {
  const Gathering clean = Gather(Machine::kScannerPc, Plan());
  const auto broken = [&](const std::string& area) {
    return BrokenFromTheStart(Machine::kScannerPc, clean, area, std::nullopt);
  };
  // Device setup failing: each class listing is empty, header included.
  const Gathering noDevices = broken("device_setup");
  for (int step : {14, 15, 16}) EXPECT_EQ(noDevices.steps[step], "\r\n") << "step " << step;
  // No mutex can be created: the software counts as not running.
  EXPECT_EQ(broken("mutex").steps[10], "\r\nNow ultrasound scanning software is not running.\r\n");
  // WMI cannot be opened: the warning and the summary lines, and the event
  // logs through the classic reader after the three-line warning.
  const Gathering noWmi = broken("wmi");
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

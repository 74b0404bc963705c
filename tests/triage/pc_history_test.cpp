// --history: the reports of the PC that has a MAC address, however the
// address is written; never reports of two PCs compared with each other.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machines/gathered_report.h"
#include "machines/scanner_pc.h"
#include "platform/fake/fake_clock.h"
#include "triage/fleet_table.h"
#include "triage/output/text_escape.h"
#include "triage/run_command.h"
#include "triage/temp_folder.h"

namespace triage_test {
namespace {

constexpr char kWired[] = "A4:BB:6D:12:34:56";
constexpr char kWifi[] = "DC:71:96:AB:CD:EF";
constexpr char kOtherPc[] = "00:1A:2B:3C:4D:5E";

class PcHistoryTest : public ScannerPcTest {
 protected:
  void SetUp() override {
    ScannerPcTest::SetUp();
    first_ = WithProbeSerial(GatherWholeReport());
    fake::Clock().now = {2020, 4, 26, 9, 0, 0};
    ClearProbeProblem();
    later_ = WithProbeSerial(GatherWholeReport());
    store_ = folder_.Path("fleet.sqlite");
  }
  void Store(const std::vector<std::pair<std::string, std::string>>& reports) {
    std::vector<std::string> args = {"--store", store_};
    for (const auto& [name, bytes] : reports) args.push_back(folder_.Write(name, bytes));
    ASSERT_EQ(RunCommand(args).exitCode, 0);
  }
  CommandRun History(const std::string& pc) {
    return RunCommand({"--store", store_, "--history", pc});
  }
  TempFolder folder_;
  std::string first_, later_, store_;
};

TEST_F(PcHistoryTest, AMacAddressInAnyUsualFormNamesThePc) {
  Store({{"first.log", first_}, {"later.log", later_}});
  const CommandRun expected = History(kWired);
  ASSERT_EQ(expected.exitCode, 0) << expected.err;
  ASSERT_NE(expected.out.find(folder_.Path("later.log")), std::string::npos) << expected.out;
  for (const char* written : {"a4:bb:6d:12:34:56", "A4-BB-6D-12-34-56", "a4-bb-6d-12-34-56"}) {
    const CommandRun run = History(written);
    EXPECT_EQ(run.exitCode, 0) << written << ": " << run.err;
    EXPECT_EQ(run.out, expected.out) << written;
  }
}

TEST_F(PcHistoryTest, AReportOfAnotherPcWithAForgedSerialStaysOutOfTheHistory) {
  // The other PC's probe claims the first PC's address as its serial.
  Store({{"first.log", first_},
         {"forged.log", Replaced(Replaced(later_, "KV2-00417", kWired), kWired, kOtherPc)}});
  const CommandRun run = History(kWired);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find(folder_.Path("first.log")), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("forged.log"), std::string::npos) << run.out;
}

TEST_F(PcHistoryTest, ReportsOfTwoPcsAreNeverComparedWithEachOther) {
  // Two PCs without WMI's adapters, one probe moved between them; and the
  // Wi-Fi adapter both had, which tells neither.
  const auto withoutWired = [](const std::string& report) {
    return Replaced(report, std::string(" -> ") + kWired, "");
  };
  Store({{"a.log", withoutWired(first_)},
         {"b.log", withoutWired(later_)}});
  for (const char* pc : {"unidentified", "KV2-00417", kWifi}) {
    const CommandRun run = History(pc);
    EXPECT_EQ(run.exitCode, 2) << pc << ": " << run.out;
    EXPECT_EQ(run.out.find("+++"), std::string::npos) << pc << ": " << run.out;
  }
}

TEST_F(PcHistoryTest, ThePcIsEveryReportThatSharesAWiredAdapterWithAnother) {
  // A second wired adapter in the Wi-Fi card's place, then the first one
  // swapped for a new card.
  const std::string twoWired =
      Replaced(Replaced(later_, "Vexa Wireless-AC 9560", "Gigabit Network Connection"), kWifi,
               "00:1A:2B:00:00:01");
  Store({{"first.log", first_}, {"swapped.log", Replaced(twoWired, kWired, "00:1A:2B:00:00:02")}});
  const CommandRun alone = History("00:1A:2B:00:00:02");
  EXPECT_EQ(alone.out.find("first.log"), std::string::npos) << alone.out;  // nothing shared yet
  Store({{"two.log", twoWired}});
  const CommandRun run = History("00:1A:2B:00:00:02");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  for (const char* name : {"first.log", "two.log", "swapped.log"})
    EXPECT_NE(run.out.find(folder_.Path(name)), std::string::npos) << name << ": " << run.out;
}

TEST_F(PcHistoryTest, TheDateLineActsOnNoTerminal) {
  Store({{"hostile.log", Replaced(first_, "Current date and time: 2020.04.24  08:46:30",
                                  "Current date and time: \x1b[2J.\x1b" "c.\x1b]2;owned\x07\x1b[")},
         {"later.log", later_}});
  const CommandRun run = History(kWired);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  size_t start = 0;
  while (start < run.out.size()) {
    const size_t end = std::min(run.out.find('\n', start), run.out.size());
    EXPECT_TRUE(triage::IsTerminalSafe(run.out.substr(start, end - start)))
        << run.out.substr(start, end - start);
    start = end + 1;
  }
}

}  // namespace
}  // namespace triage_test

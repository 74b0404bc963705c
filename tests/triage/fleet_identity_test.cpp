// What the fleet table counts: a PC by the adapters that stay in it, a
// finding code under each severity it was given, a report once whatever
// its copies, and nothing of a report that acts on the terminal.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "machines/gathered_report.h"
#include "machines/scanner_pc.h"
#include "platform/fake/fake_clock.h"
#include "triage/fleet_table.h"
#include "triage/output/text_escape.h"
#include "triage/run_command.h"
#include "triage/scan/pc_identity.h"
#include "triage/temp_folder.h"

namespace triage_test {
namespace {

constexpr char kWired[] = "A4:BB:6D:12:34:56";
constexpr char kWifi[] = "DC:71:96:AB:CD:EF";
constexpr char kDateLine[] = "Current date and time: 2020.04.24  08:46:30";

// Whether every line of `text` is safe on a terminal.
bool TerminalSafe(const std::string& text) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (!triage::IsTerminalSafe(std::string_view(text).substr(start, end - start))) return false;
    start = end + 1;
  }
  return true;
}

TEST(PcIdentityTest, MacAddressesInTheirUsualFormsAreOneAddress) {
  const struct {
    const char* text;
    const char* normalized;
  } cases[] = {
      {"A4:BB:6D:12:34:56", "A4:BB:6D:12:34:56"}, {"a4:bb:6d:12:34:56", "A4:BB:6D:12:34:56"},
      {"A4-BB-6D-12-34-56", "A4:BB:6D:12:34:56"}, {"a4-Bb-6d-12-34-56", "A4:BB:6D:12:34:56"},
      {"A4:BB-6D:12:34:56", ""},                  {"A4:BB:6D:12:34:5G", ""},
      {"A4:BB:6D:12:34", ""},                     {"A4BB6D123456", ""},
      {"unidentified", ""},                       {"KV2-00417", ""},
  };
  for (const auto& test : cases)
    EXPECT_EQ(triage::NormalizedMac(test.text), test.normalized) << test.text;
}

TEST(PcIdentityTest, OnlyAGloballyAdministeredAdapterThatStaysTellsThePc) {
  const struct {
    const char* mac;
    const char* description;
    bool identifies;
  } cases[] = {
      {"A4:BB:6D:12:34:56", "Ethernet Connection (7) I219-LM", true},
      {"00:1A:2B:3C:4D:5E", "Gigabit Network Connection", true},
      // Bit 0x02 of the first byte: an address set by software.
      {"02:1A:2B:3C:4D:5E", "Gigabit Network Connection", false},
      {"A6:BB:6D:12:34:56", "Ethernet Connection (7) I219-LM", false},
      {"DC:71:96:AB:CD:EF", "Vexa Wireless-AC 9560", false},
      {"DC:71:96:AB:CD:EF", "Dual Band WI-FI 6 Adapter", false},
      {"DC:71:96:AB:CD:EF", "802.11n WLAN Card", false},
      {"00:1A:7D:DA:71:13", "Bluetooth Device (Personal Area Network)", false},
      {"00:15:5D:01:02:03", "Virtual Ethernet Adapter", false},
      {"00:FF:12:34:56:78", "TAP-Win32 Adapter V9", false},
      {"00:05:9A:3C:7A:00", "SecureLink VPN Adapter", false},
      {"00:E0:4C:68:00:01", "USB 10/100 LAN", false},
      {"00:E0:4C:68:00:01", "USB3.0 to Gigabit Ethernet Adapter", false},
      // A word inside another is not that word.
      {"00:1A:2B:3C:4D:5E", "Subusb Networks Gigabit", true},
  };
  for (const auto& test : cases)
    EXPECT_EQ(triage::IdentifiesPc(test.mac, test.description), test.identifies)
        << test.mac << " " << test.description;
}

class FleetIdentityTest : public ScannerPcTest {
 protected:
  void SetUp() override {
    ScannerPcTest::SetUp();
    first_ = GatherWholeReport();
  }
  // The table of these reports, written into the folder under their names.
  CommandRun Summary(const std::vector<std::pair<std::string, std::string>>& reports) {
    std::vector<std::string> args = {"--summary"};
    for (const auto& [name, bytes] : reports) {
      std::filesystem::create_directories(std::filesystem::path(folder_.Path(name)).parent_path());
      args.push_back(folder_.Write(name, bytes));
    }
    return RunCommand(args);
  }
  TempFolder folder_;
  std::string first_;
};

TEST_F(FleetIdentityTest, APcKeepsItsIdentityWhenItsProbeAndWifiAdapterChange) {
  // A new probe, and another Wi-Fi card in the PC.
  const std::string later =
      Replaced(WithProbeSerial(first_, "KV2-00999"), kWifi, "DC:71:96:AB:CD:F0");
  // The Wi-Fi adapter away, the probe unplugged: no serial at all.
  const std::string withoutWifi = Replaced(first_, std::string(" -> ") + kWifi, "");
  const CommandRun run = Summary({{"a.log", WithProbeSerial(first_)},
                                  {"b.log", later},
                                  {"c.log", withoutWifi}});
  EXPECT_TRUE(HasRow(run.out, {kWired, "KV2-00417,KV2-00999", "3"})) << run.out;
  EXPECT_NE(run.out.find("3 reports of 1 PCs\n"), std::string::npos) << run.out;
}

TEST_F(FleetIdentityTest, ReportsSharingAWiredAdapterAreOnePcAcrossASwap) {
  // A second wired adapter in the Wi-Fi card's place; then the first one
  // swapped for a new card.
  const std::string twoWired =
      Replaced(Replaced(first_, "Vexa Wireless-AC 9560", "Gigabit Network Connection"), kWifi,
               "00:1A:2B:00:00:01");
  const std::string swapped = Replaced(twoWired, kWired, "00:1A:2B:00:00:02");
  // Another PC whose second adapter has an address set by software.
  const std::string other = Replaced(
      Replaced(Replaced(first_, "Vexa Wireless-AC 9560", "Gigabit Network Connection"), kWifi,
               "02:1A:2B:00:00:01"),
      kWired, "00:1A:2B:3C:4D:5E");
  const CommandRun run =
      Summary({{"a.log", first_}, {"b.log", swapped}, {"c.log", twoWired}, {"d.log", other}});
  EXPECT_TRUE(HasRow(run.out, {"00:1A:2B:00:00:01,00:1A:2B:00:00:02,A4:BB:6D:12:34:56", "-", "3"}))
      << run.out;
  EXPECT_TRUE(HasRow(run.out, {"00:1A:2B:3C:4D:5E", "-", "1"})) << run.out;
  EXPECT_NE(run.out.find("4 reports of 2 PCs\n"), std::string::npos) << run.out;
  // Every report shows 64-bit Windows: 4 reports of 2 PCs.
  EXPECT_TRUE(HasRow(run.out, {"info", "os.64-bit", "4", "2"})) << run.out;
}

TEST_F(FleetIdentityTest, TheScannersSerialIsNoPc) {
  // Without WMI's adapters the report tells no PC, whatever its probe.
  const std::string noAdapters = Replaced(
      Replaced(WithProbeSerial(first_), std::string(" -> ") + kWired, ""),
      std::string(" -> ") + kWifi, "");
  // A serial forged to be the first PC's address.
  const std::string forged =
      Replaced(WithProbeSerial(first_, kWired), kWired, "00:1A:2B:3C:4D:5E");
  const CommandRun run =
      Summary({{"a.log", WithProbeSerial(first_)}, {"b.log", noAdapters}, {"c.log", forged}});
  EXPECT_TRUE(HasRow(run.out, {kWired, "KV2-00417", "1"})) << run.out;
  EXPECT_TRUE(HasRow(run.out, {"00:1A:2B:3C:4D:5E", kWired, "1"})) << run.out;
  EXPECT_TRUE(HasRow(run.out, {"unidentified", "KV2-00417", "1"})) << run.out;
  EXPECT_NE(run.out.find("3 reports of 2 PCs, 1 unidentified\n"), std::string::npos) << run.out;
}

// The scanner PC has a webcam with a problem (a warning) beside the
// product's probe and footswitch (critical); another PC has only the
// webcam's.
TEST_F(FleetIdentityTest, ACodeHasARowPerSeverityWhateverTheOrderOfTheReports) {
  const std::string webcamOnly =
      Replaced(Replaced(Replaced(first_, "^ Status code (dec): 39. CM_PROB_DRIVER_FAILED_LOAD\r\n",
                                 ""),
                        "^ Status code (dec): 28. CM_PROB_FAILED_INSTALL\r\n", ""),
               kWired, "00:1A:2B:3C:4D:5E");
  for (const bool webcamFirst : {true, false}) {
    const CommandRun run = webcamFirst
                               ? Summary({{"w.log", webcamOnly}, {"s.log", first_}})
                               : Summary({{"s.log", first_}, {"w.log", webcamOnly}});
    EXPECT_TRUE(HasRow(run.out, {"critical", "device.problem", "1", "1"})) << run.out;
    EXPECT_TRUE(HasRow(run.out, {"warning", "device.problem", "2", "2"})) << run.out;
  }
}

TEST_F(FleetIdentityTest, ACopyOfAReportInAnotherFolderCountsOnce) {
  const CommandRun run = Summary({{"ward3/diagsnap.log", WithProbeSerial(first_)},
                                  {"backup/ward3/diagsnap.log", WithProbeSerial(first_)}});
  EXPECT_TRUE(HasRow(run.out, {kWired, "KV2-00417", "1"})) << run.out;
  EXPECT_TRUE(HasRow(run.out, {"info", "os.64-bit", "1", "1"})) << run.out;
  EXPECT_NE(run.out.find("1 reports of 1 PCs, 1 copies of a report counted once\n"),
            std::string::npos)
      << run.out;
}

TEST_F(FleetIdentityTest, TheDateLineActsOnNoTerminal) {
  // Twenty bytes with the date's full stops in their places: a screen
  // clear, a reset and a new window title.
  const std::string hostile =
      Replaced(first_, kDateLine, "Current date and time: \x1b[2J.\x1b" "c.\x1b]2;owned\x07\x1b[");
  const CommandRun run = Summary({{"a.log", hostile}});
  EXPECT_TRUE(TerminalSafe(run.out)) << run.out;
  EXPECT_TRUE(TerminalSafe(run.err)) << run.err;
  EXPECT_TRUE(HasRow(run.out, {kWired, "-", "1", "-", "-"})) << run.out;
}

}  // namespace
}  // namespace triage_test

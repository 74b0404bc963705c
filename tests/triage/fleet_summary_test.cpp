// --summary over a folder of reports of a few PCs, and folders on the
// command line.
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "machines/gathered_report.h"
#include "machines/scanner_pc.h"
#include "platform/fake/fake_clock.h"
#include "triage/cli/report_inputs.h"
#include "triage/fleet_table.h"
#include "triage/run_command.h"
#include "triage/temp_folder.h"

namespace triage_test {
namespace {

// The scanner PC's wired adapter; its Wi-Fi adapter (DC:71:96:AB:CD:EF)
// comes and goes and tells no PC.
constexpr char kWiredMac[] = "A4:BB:6D:12:34:56";

class FleetSummaryTest : public ScannerPcTest {
 protected:
  void SetUp() override {
    ScannerPcTest::SetUp();
    const std::string first = GatherWholeReport();
    fake::Clock().now = {2020, 4, 26, 9, 0, 0};
    ClearProbeProblem();
    const std::string later = GatherWholeReport();
    std::filesystem::create_directories(folder_.Path("ward3/april"));
    std::filesystem::create_directories(folder_.Path("ward5"));
    folder_.Write("ward3/diagsnap.log", WithProbeSerial(first));
    folder_.Write("ward3/april/diagsnap.log", WithProbeSerial(later));
    // Another PC: other adapters.
    folder_.Write("ward5/diagsnap.log",
                  Replaced(Replaced(first, "A4:BB:6D:12:34:56", "00:1A:2B:3C:4D:5E"),
                           "DC:71:96:AB:CD:EF", "00:1A:2B:3C:4D:5F"));
    // A PC whose network adapters are not listed.
    folder_.Write("ward5/old.log", Replaced(first, " -> A4:BB:6D:12:34:56", ""));
    folder_.Write("ward5/notes.txt", "call back at 10\r\n");
  }
  TempFolder folder_;
};

TEST_F(FleetSummaryTest, FindingsAndPcsAcrossAFolderOfReports) {
  const CommandRun run = RunCommand({"--summary", folder_.Path("")});
  // The probe's driver failed to load: critical, as the plain triage says.
  ASSERT_EQ(run.exitCode, 1) << run.err;
  // The PC of the first two reports: its wired MAC, the probe's serial, its dates.
  EXPECT_TRUE(HasRow(run.out, {kWiredMac, "KV2-00417", "2", "2020-04-24 08:46:30",
                               "2020-04-26 09:00:00"}))
      << run.out;
  EXPECT_TRUE(HasRow(run.out, {"00:1A:2B:3C:4D:5E", "-", "1"})) << run.out;
  // Only the Wi-Fi adapter is left: no PC told.
  EXPECT_TRUE(HasRow(run.out, {"unidentified", "-", "1"})) << run.out;
  EXPECT_EQ(run.out.find("DC:71:96:AB:CD:EF"), std::string::npos) << run.out;
  // Every report is of a 64-bit Windows: 4 reports, 2 PCs, the first
  // report's line as the example.
  EXPECT_TRUE(HasRow(run.out, {"4", "2", "2020-04-24 08:46:30", "2020-04-26 09:00:00",
                               folder_.Path("") + "ward3/april/diagsnap.log:13"},
                     2))
      << run.out;
  EXPECT_NE(run.out.find("4 reports of 2 PCs, 1 unidentified, 1 other files in the folders"),
            std::string::npos)
      << run.out;
}

TEST_F(FleetSummaryTest, AReportWithNeitherMacsNorSerialIsUnidentified) {
  folder_.Write("ward5/old.log",
                Replaced(Replaced(GatherWholeReport(), " -> A4:BB:6D:12:34:56", ""),
                         " -> DC:71:96:AB:CD:EF", ""));
  const CommandRun run = RunCommand({"--summary", folder_.Path("ward5")});
  EXPECT_TRUE(HasRow(run.out, {"unidentified", "-", "1"})) << run.out;
  EXPECT_NE(run.out.find("2 reports of 1 PCs, 1 unidentified"), std::string::npos) << run.out;
}

TEST_F(FleetSummaryTest, UnderRedactTheIdentitiesArePseudonyms) {
  const CommandRun run =
      RunCommand({"--summary", "--redact", folder_.Path("out"), folder_.Path("ward3")});
  ASSERT_EQ(run.exitCode, 1) << run.err;
  EXPECT_TRUE(HasRow(run.out, {"mac-1", "serial-1", "2"})) << run.out;
  EXPECT_EQ(run.out.find("A4:BB"), std::string::npos);
  EXPECT_EQ(run.out.find("KV2-00417"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(folder_.Path("out/ward3/april/diagsnap.log")));
}

// The table under --redact is what may leave with the copies: it names the
// copies, never the originals, and its pseudonyms are the copies' whatever
// else the command line names, in whatever order.
TEST_F(FleetSummaryTest, UnderRedactTheWholeTableIsTheCopies) {
  const std::string notes = folder_.Write("notes.log",
                                          "Network: \t\t\tEthernet -> 00:11:22:33:44:55\r\n");
  const CommandRun run = RunCommand({"--summary", "--redact", folder_.Path("out"), notes,
                                     folder_.Path("ward5/diagsnap.log"),
                                     folder_.Path("ward3/diagsnap.log")});
  const std::string copy = ReadBytes(folder_.Path("out/diagsnap-2.log"));
  ASSERT_NE(copy.find("-> mac-"), std::string::npos) << run.err;
  const size_t at = copy.find("-> mac-") + 3;
  const std::string firstMac = copy.substr(at, copy.find_first_of(" ;\r", at) - at);
  // The PC's row gives the copy's pseudonym of its wired MAC, the one that
  // identifies it.
  EXPECT_NE(run.out.find("\n" + firstMac + " "), std::string::npos) << firstMac << "\n" << run.out;
  EXPECT_EQ(run.out.find(folder_.Path("ward3")), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(folder_.Path("out/diagsnap-2.log") + ":"), std::string::npos) << run.out;
}

TEST_F(FleetSummaryTest, UnderRedactTheTableStaysRedactedWhenNoCopyIsWritten) {
  const std::string map = folder_.Write("map.txt", "kept\n");
  const CommandRun run = RunCommand({"--summary", "--redact", folder_.Path("out"), "--redact-map",
                                     map, folder_.Path("ward3")});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_TRUE(HasRow(run.out, {"mac-1", "serial-1", "2"})) << run.out;
  EXPECT_EQ(run.out.find("A4:BB"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find(folder_.Path("ward3")), std::string::npos) << run.out;
}

// The text of an ASCII report as Notepad's "Unicode" saves it.
std::string Utf16Le(const std::string& ascii) {
  std::string bytes = "\xFF\xFE";
  for (const char c : ascii) bytes += {c, '\0'};
  return bytes;
}

// Under --redact the table is made as the copies are, most reports from
// the bytes read for their copy; every kind of report counts as it does in
// the plain table: one saved as UTF-16 beside its text in ANSI, one saved
// as UTF-8 with its mark, one too large to be held, a byte-identical copy,
// a file that is no report.
TEST_F(FleetSummaryTest, UnderRedactEveryReportCountsAsInThePlainTable) {
  const std::string first = ReadBytes(folder_.Path("ward3/diagsnap.log"));
  ASSERT_TRUE(std::all_of(first.begin(), first.end(),
                          [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
  std::filesystem::create_directories(folder_.Path("ward6"));
  folder_.Write("ward6/copy.log", first);
  // The same text in two encodings: two reports of one PC, no copy.
  const std::string other = Replaced(first, kWiredMac, "00:1A:2B:3C:4D:60");
  folder_.Write("ward6/ansi.log", other);
  folder_.Write("ward6/unicode.log", Utf16Le(other));
  folder_.Write("ward6/bom.log",
                "\xEF\xBB\xBF" + Replaced(first, kWiredMac, "00:1A:2B:3C:4D:62"));
  std::string large = Replaced(first, kWiredMac, "00:1A:2B:3C:4D:61");
  large.append(std::string(2u << 20, '\n'));
  folder_.Write("ward6/large.log", large);
  const std::string notes = folder_.Path("ward5/notes.txt");
  const CommandRun plain = RunCommand({"--summary", folder_.Path(""), notes});
  const CommandRun redacted =
      RunCommand({"--summary", "--redact", folder_.Path("out"), folder_.Path(""), notes});
  const std::string counted =
      "8 reports of 5 PCs, 1 unidentified, 1 copies of a report counted once, 1 files could not "
      "be triaged, 1 other files in the folders\n";
  EXPECT_NE(plain.out.find(counted), std::string::npos) << plain.out;
  EXPECT_NE(redacted.out.find(counted), std::string::npos) << redacted.out;
  EXPECT_EQ(redacted.exitCode, 2);
  // Each code counts the same reports and PCs.
  const auto counts = [](const std::string& table) {
    std::vector<std::string> rows;
    std::istringstream lines(table);
    for (std::string line; std::getline(lines, line) && !line.empty();)
      rows.push_back(line.substr(0, line.find(" 20")));  // up to the dates
    return rows;
  };
  EXPECT_EQ(counts(redacted.out.substr(redacted.out.find("SEVERITY"))), counts(plain.out));
  // The file that is no report is said to be none for the copies and for
  // the table.
  const size_t told = redacted.err.find("notes.txt");
  ASSERT_NE(told, std::string::npos) << redacted.err;
  EXPECT_NE(redacted.err.find("notes.txt", told + 1), std::string::npos) << redacted.err;
}

TEST_F(FleetSummaryTest, ANonReportNamedOnTheCommandLineFailsTheRunNotTheOthers) {
  const CommandRun run = RunCommand(
      {"--summary", folder_.Path("ward3/diagsnap.log"), folder_.Path("ward5/notes.txt")});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("notes.txt"), std::string::npos);
  EXPECT_NE(run.out.find("1 reports of 1 PCs, 1 files could not be triaged"), std::string::npos)
      << run.out;
}

TEST_F(FleetSummaryTest, NothingOfAReportActsOnTheTerminal) {
  const std::string report = folder_.Write(
      "ward5/\x1b[2Jodd.log",
      Replaced(ReadBytes(folder_.Path("ward3/diagsnap.log")), "KV2-00417",
               "KV2\x1b]2owned\x07\x9b"));
  const CommandRun run = RunCommand({"--summary", report});
  ASSERT_EQ(run.exitCode, 1) << run.err;
  EXPECT_EQ(run.out.find('\x1b'), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find('\x07'), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("KV2\\x1B]2owned\\x07"), std::string::npos) << run.out;
}

TEST_F(FleetSummaryTest, APlainTriageReadsAFolderToo) {
  const CommandRun run = RunCommand({folder_.Path("ward3")});
  EXPECT_EQ(run.exitCode, triage::kExitCritical) << run.err;
  EXPECT_NE(run.out.find("ward3/april/diagsnap.log"), std::string::npos);
  EXPECT_NE(run.out.find("ward3/diagsnap.log"), std::string::npos);
}

TEST(WildcardTest, NamesMatchAsWindowsMatchesThem) {
  const struct {
    const char* pattern;
    const char* name;
    bool matches;
  } cases[] = {
      {"*.log", "diagsnap.log", true},     {"*.log", "diagsnap.txt", false},
      {"DIAG*.LOG", "diagsnap.log", true}, {"diag?nap.log", "diagsnap.log", true},
      {"diag?nap.log", "diagnap.log", false}, {"*", "", true},
      {"a*b*c", "axxbyyc", true},          {"a*b*c", "axxbyy", false},
  };
  for (const auto& test : cases)
    EXPECT_EQ(triage::MatchesWildcard(test.pattern, test.name), test.matches)
        << test.pattern << " " << test.name;
}

TEST(WildcardTest, APatternGivesItsFolderMatchesSortedOrItselfWhenNothingMatches) {
  TempFolder folder;
  folder.Write("b.log", "x");
  folder.Write("a.log", "x");
  folder.Write("a.txt", "x");
  EXPECT_EQ(triage::ExpandWildcard(folder.Path("*.log")),
            (std::vector<std::string>{folder.Path("a.log"), folder.Path("b.log")}));
  EXPECT_EQ(triage::ExpandWildcard(folder.Path("*.dmp")),
            (std::vector<std::string>{folder.Path("*.dmp")}));
}

}  // namespace
}  // namespace triage_test

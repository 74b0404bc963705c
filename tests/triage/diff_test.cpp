// --diff: what changed between two reports of the scanner PC.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "machines/gathered_report.h"
#include "machines/scanner_pc.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_drives.h"
#include "platform/fake/fake_memory_status.h"
#include "triage/diff/report_diff.h"
#include "triage/run_command.h"
#include "triage/scan/triage.h"
#include "triage/temp_folder.h"

namespace triage_test {
namespace {

constexpr uint64_t kMegabyte = 1024 * 1024;

std::vector<std::string> Changes(const std::string& before, const std::string& after) {
  const auto old = triage::TriageText(before, "old", true);
  const auto now = triage::TriageText(after, "new", true);
  std::vector<std::string> lines;
  for (const triage::Change& change : triage::DiffReports(old, now).changes)
    lines.push_back(change.section + " | " + change.kind + " | " + change.text);
  return lines;
}

class DiffTest : public ScannerPcTest {
 protected:
  void SetUp() override {
    ScannerPcTest::SetUp();
    before_ = GatherWholeReport();
  }
  // The same PC a day later: what changes on every run has changed.
  static void ADayLater() {
    fake::Clock().now = {2020, 4, 25, 11, 2, 9};
    fake::Memory().status.availablePhysical = 2700 * kMegabyte;
    fake::Memory().status.availablePageFile = 5100 * kMegabyte;
    fake::Drives().Add("c:\\", platform::kDriveFixed,
                       platform::DiskSpace{1200 * kMegabyte, 243000 * kMegabyte, 1200 * kMegabyte});
    SetExplorerFigures(97, 2498);
  }
  std::string before_;
};

TEST_F(DiffTest, OneFileOneDeviceOneProgram) {
  ADayLater();
  RebuildRenderModule();
  ClearProbeProblem();
  InstallProgram("{8A2D-VIEWER}", "Lumora Viewer", "1.2.0.0");
  const std::string after = GatherWholeReport();

  EXPECT_EQ(Changes(before_, after),
            (std::vector<std::string>{
                "Imaging devices | changed | Lumora II Ultrasound Probe ; "
                "USB\\VID_1FC9&PID_2017&REV_0200 ; : ^ Status code (dec): 39. "
                "CM_PROB_DRIVER_FAILED_LOAD -> no problem",
                // The rebuilt module replaces the image the crash names.
                "Files Information | changed | C:\\Windows\\system32\\LumRender.dll: size "
                "1004 -> 4096; MD5 02B16AA0F5D351E0E874F6676F7CAF9D -> "
                "6C1660FDABCCD448D1359F27B3DB3C99",
                "Installed Software Information | added | Lumora Viewer  ; Version: 1.2.0.0 ; "
                "Install date: 20200301",
            }));
}

TEST_F(DiffTest, NothingButTheEveryRunFiguresGivesNoChange) {
  ADayLater();
  EXPECT_EQ(Changes(before_, GatherWholeReport()), std::vector<std::string>{});
}

TEST_F(DiffTest, ComingAndGoing) {
  const std::string device =
      "Sonari High Definition Audio ; "
      "HDAUDIO\\FUNC_01&VEN_10EC&DEV_0255&SUBSYS_10280856&REV_1000 ; \r\n";
  const std::string render = "C:\\Windows\\system32\\LumRender.dll\r\n";
  const std::string upgrade = "Lumora II  ; Version: 2.4.1.0";
  const std::string lastEvent = "WARNING. Found old ultrasound scanner drivers.";
  ADayLater();
  std::string after = GatherWholeReport();
  after.erase(after.find(device), device.size());
  after.replace(after.find(render), render.size(), "C:\\Windows\\system32\\LumRender2.dll\r\n");
  after.replace(after.find(upgrade), upgrade.size(), "Lumora II  ; Version: 2.5.0.0");
  after.insert(after.find(lastEvent),
               "2020.04.25  08:00:00 : LmrGlide : The probe was attached. ; \r\n");
  EXPECT_EQ(Changes(before_, after),
            (std::vector<std::string>{
                "Sound, video and game controllers | removed | Sonari High Definition Audio ; "
                "HDAUDIO\\FUNC_01&VEN_10EC&DEV_0255&SUBSYS_10280856&REV_1000 ;",
                "Files Information | removed | C:\\Windows\\system32\\LumRender.dll",
                "Files Information | added | C:\\Windows\\system32\\LumRender2.dll",
                "Installed Software Information | changed | Lumora II  ; Version: 2.4.1.0 ; "
                "Install date: 20200301 -> Lumora II  ; Version: 2.5.0.0 ; Install date: "
                "20200301",
                "System Event Log Information | new event | 2020.04.25  08:00:00 : LmrGlide : "
                "The probe was attached. ;",
            }));
}

// A cut-off report is said first; the sections it never reached are no
// removals.
TEST_F(DiffTest, ATruncatedSideIsSaidFirst) {
  ADayLater();
  const std::string after = GatherWholeReport();
  const std::string cut = after.substr(0, after.find("*** Installed Software Information ***"));
  TempFolder folder;
  const std::string old = folder.Write("old.log", before_);
  const std::string now = folder.Write("new.log", cut);
  const CommandRun run = RunCommand({"--diff", old, now});
  const std::string third = run.out.substr(run.out.find("+++"));
  EXPECT_EQ(third.substr(third.find('\n') + 1).rfind(now + ":", 0), 0u) << run.out;
  EXPECT_NE(run.out.find(": cut off: The report stops after Files Information: step 20 of 24 "
                         "(Installed Software Information) did not complete."),
            std::string::npos)
      << run.out;
  EXPECT_EQ(run.out.find("removed"), std::string::npos) << run.out;
  // Nor are the findings of those sections gone.
  EXPECT_EQ(run.out.find("[gone findings]"), std::string::npos) << run.out;
  for (const triage::Change& change :
       triage::DiffReports(triage::TriageText(before_, "old", true),
                           triage::TriageText(cut, "new", true))
           .changes)
    EXPECT_NE(change.kind, "removed") << change.section << ": " << change.text;
}

// With 300 System events in 5 days the old report showed 5 days only; the
// new one, with fewer, shows 20 days and so events the old one left out.
TEST_F(DiffTest, EventsFromBeforeTheOldReportAreNotNew) {
  const std::string older =
      "2020.04.18  07:00:05 : LmrGlide : The device was removed while in use. ; \r\n";
  std::string before = before_;
  before.erase(before.find(older), older.size());
  ADayLater();
  std::string after = GatherWholeReport();
  ASSERT_NE(after.find(older), std::string::npos);
  after.insert(after.find("WARNING. Found old ultrasound scanner drivers."),
               "2020.04.25  07:10:00 : lmrqx2 : The scanner firmware did not answer. ; \r\n");
  EXPECT_EQ(Changes(before, after),
            (std::vector<std::string>{
                "System Event Log Information | new event | 2020.04.25  07:10:00 : lmrqx2 : The "
                "scanner firmware did not answer. ;"}));
  // Without the old report's time every event it lacks is new.
  const std::string time = "2020.04.24  08:46:30";
  std::string undated = before;
  undated.erase(undated.find(time), time.size());
  EXPECT_EQ(Changes(undated, after).size(), 2u);
}

// An event newer than the old report, which a wrong clock can put in it, is
// new only for the copies the old report lacks.
TEST_F(DiffTest, AnEventNewerThanTheOldReportIsNewOnlyForTheCopiesItLacks) {
  const std::string event =
      "2020.04.25  07:10:00 : lmrqx2 : The scanner firmware did not answer. ; \r\n";
  const std::string place = "WARNING. Found old ultrasound scanner drivers.";
  std::string before = before_;
  before.insert(before.find(place), event);
  ADayLater();
  std::string after = GatherWholeReport();
  after.insert(after.find(place), event + event);
  const std::string expected =
      "System Event Log Information | new event | 2020.04.25  07:10:00 : lmrqx2 : The scanner "
      "firmware did not answer. ;";
  EXPECT_EQ(Changes(before, after), (std::vector<std::string>{expected}));
  EXPECT_EQ(Changes(before, before_), (std::vector<std::string>{}));
  // The command reads each report once, keeping what it compares.
  TempFolder folder;
  const CommandRun run = RunCommand(
      {"--json", "--diff", folder.Write("old.log", before), folder.Write("new.log", after)});
  const nlohmann::json changes = nlohmann::json::parse(run.out).at("changes");
  ASSERT_EQ(changes.size(), 1u);
  // The second copy: the first is the old report's.
  const auto placeLine = std::count(after.begin(), after.begin() + after.find(place), '\n') + 1;
  EXPECT_EQ(changes[0].at("new_line"), placeLine - 1);
  EXPECT_EQ(changes[0].at("text"), expected.substr(expected.rfind(" | ") + 3));
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// Before what changed, the diff says what it compares: reports of two PCs,
// or an old report that is the newer one. The exit code stays that of a
// difference.
TEST_F(DiffTest, DifferentPcsAndAnOldReportThatIsNewerAreSaidFirst) {
  ADayLater();
  const std::string later = GatherWholeReport();
  const std::string otherPc = Replaced(Replaced(later, "A4:BB:6D:12:34:56", "00:1A:2B:3C:4D:5E"),
                                       "DC:71:96:AB:CD:EF", "00:1A:2B:3C:4D:5F");
  TempFolder folder;
  const std::string old = folder.Write("old.log", before_);
  const std::string other = folder.Write("other.log", otherPc);
  const std::string newer = folder.Write("newer.log", later);

  const CommandRun pcs = RunCommand({"--diff", old, other});
  EXPECT_EQ(pcs.out.rfind("--- " + old + "\n+++ " + other + "\n"
                          "warning: the reports are of different PCs: " + old +
                              " of A4:BB:6D:12:34:56, " + other + " of 00:1A:2B:3C:4D:5E\n",
                          0),
            0u)
      << pcs.out;
  EXPECT_EQ(pcs.out.find("newer one"), std::string::npos) << pcs.out;
  EXPECT_EQ(pcs.exitCode, 1);
  const auto pcsJson = nlohmann::json::parse(RunCommand({"--json", "--diff", old, other}).out);
  EXPECT_EQ(pcsJson.at("different_pcs"), true);
  EXPECT_EQ(pcsJson.at("old_pc"), "A4:BB:6D:12:34:56");
  EXPECT_EQ(pcsJson.at("new_pc"), "00:1A:2B:3C:4D:5E");
  EXPECT_EQ(pcsJson.at("old_is_newer"), false);

  // One adapter changed: still the same PC.
  const std::string adapter =
      folder.Write("adapter.log", Replaced(later, "DC:71:96:AB:CD:EF", "00:1A:2B:3C:4D:5F"));
  EXPECT_EQ(RunCommand({"--diff", old, adapter}).out.find("different PCs"), std::string::npos);

  const CommandRun swapped = RunCommand({"--diff", newer, old});
  EXPECT_EQ(swapped.out.rfind("--- " + newer + "\n+++ " + old + "\n"
                              "warning: the old report is the newer one: " + newer +
                                  " of 2020-04-25 11:02:09, " + old + " of 2020-04-24 08:46:30\n"
                                  "no changes\n",
                              0),
            0u)
      << swapped.out;
  // Only what changes on every run changed: no difference, whatever the
  // order.
  EXPECT_EQ(swapped.exitCode, 0);
  const auto swappedJson = nlohmann::json::parse(RunCommand({"--json", "--diff", newer, old}).out);
  EXPECT_EQ(swappedJson.at("old_is_newer"), true);
  EXPECT_EQ(swappedJson.at("different_pcs"), false);
  EXPECT_EQ(swappedJson.at("old_date"), "2020-04-25 11:02:09");
  EXPECT_EQ(swappedJson.at("new_date"), "2020-04-24 08:46:30");
}

// The same crash again and again: neither new nor gone, it grew.
TEST_F(DiffTest, AFindingWhoseCountGrewSaysFromWhatToWhat) {
  ADayLater();
  for (int day : {23, 24})
    AddWmiEvent("Application", 1, "Application Error", 4, day,
                "Faulting application name: Lumora.exe, version: 2.4.1.0, time stamp: "
                "0x5e5b8c21\r\nFaulting module name: LumRender.dll, version: 4.2.1803.7, time "
                "stamp: 0x5e5b8a10\r\nException code: 0xc0000005\r\nFault offset: 0x0001c4d2");
  TempFolder folder;
  const std::string old = folder.Write("old.log", before_);
  const std::string now = folder.Write("new.log", GatherWholeReport());
  const CommandRun text = RunCommand({"--diff", old, now});
  EXPECT_EQ(text.exitCode, 1);
  const size_t grown = text.out.find("\n[grown findings]\n  " + now + ":");
  ASSERT_NE(grown, std::string::npos) << text.out;
  const std::string line = text.out.substr(grown, text.out.find('\n', grown + 22) - grown);
  EXPECT_NE(line.find(": critical: event.crash: The product's program Lumora.exe crashed in "
                      "LumRender.dll"),
            std::string::npos)
      << line;
  EXPECT_NE(line.find(" (1 -> 3)"), std::string::npos) << line;
  EXPECT_EQ(text.out.find("[new findings]"), std::string::npos) << text.out;
  EXPECT_EQ(text.out.find("[gone findings]"), std::string::npos) << text.out;
  const auto json = nlohmann::json::parse(RunCommand({"--json", "--diff", old, now}).out);
  ASSERT_EQ(json.at("grown_findings").size(), 1u);
  EXPECT_EQ(json.at("grown_findings")[0].at("old_count"), 1);
  EXPECT_EQ(json.at("grown_findings")[0].at("new_count"), 3);
  EXPECT_EQ(json.at("grown_findings")[0].at("finding").at("code"), "event.crash");
}

TEST_F(DiffTest, CommandPrintsTextOrJsonAndExitsOneWhenTheReportsDiffer) {
  ClearProbeProblem();
  TempFolder folder;
  const std::string old = folder.Write("old.log", before_);
  const std::string now = folder.Write("new.log", GatherWholeReport());

  const CommandRun text = RunCommand({"--diff", old, now});
  EXPECT_EQ(text.exitCode, 1) << text.err;
  EXPECT_EQ(text.out.rfind("--- " + old + "\n+++ " + now + "\n", 0), 0u) << text.out;
  // The probe's problem is a finding gone, and a change of its device.
  EXPECT_NE(text.out.find("\n[gone findings]\n  " + old + ":118: critical: device.problem: "),
            std::string::npos)
      << text.out;
  EXPECT_NE(text.out.find("\n[Imaging devices]\n"
                          "  changed (old 119, new 118): Lumora II Ultrasound Probe ; "
                          "USB\\VID_1FC9&PID_2017&REV_0200 ; : ^ Status code (dec): 39. "
                          "CM_PROB_DRIVER_FAILED_LOAD -> no problem\n"),
            std::string::npos)
      << text.out;

  const CommandRun json = RunCommand({"--json", "--diff", old, now});
  ASSERT_EQ(json.exitCode, 1) << json.err;
  ASSERT_EQ(std::count(json.out.begin(), json.out.end(), '\n'), 1) << "one JSON line";
  const auto out = nlohmann::json::parse(json.out);
  EXPECT_EQ(out.at("schema"), 2);
  EXPECT_EQ(out.at("old"), old);
  EXPECT_EQ(out.at("differ"), true);
  ASSERT_EQ(out.at("gone_findings").size(), 1u);
  EXPECT_EQ(out.at("gone_findings")[0].at("code"), "device.problem");
  EXPECT_EQ(out.at("new_findings").size(), 0u);
  ASSERT_EQ(out.at("changes").size(), 1u);
  EXPECT_EQ(out.at("changes")[0].at("section"), "Imaging devices");
  EXPECT_EQ(out.at("changes")[0].at("change"), "changed");
  EXPECT_EQ(out.at("changes")[0].at("old_line"), 119);
  EXPECT_EQ(out.at("changes")[0].at("new_line"), 118);

  const CommandRun same = RunCommand({"--diff", old, old});
  EXPECT_EQ(same.exitCode, 0);
  EXPECT_EQ(same.out, "--- " + old + "\n+++ " + old + "\nno changes\n");

  const CommandRun notReport = RunCommand({"--diff", old, folder.Write("notes.txt", "hi\n")});
  EXPECT_EQ(notReport.exitCode, 2);
  EXPECT_EQ(notReport.out, "");
}

}  // namespace
}  // namespace triage_test

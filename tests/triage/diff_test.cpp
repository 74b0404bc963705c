// --diff: what changed between two reports of the scanner PC.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_drives.h"
#include "platform/fake/fake_memory_status.h"
#include "triage/gathered_report.h"
#include "triage/report_diff.h"
#include "triage/run_command.h"
#include "triage/scanner_pc_report.h"
#include "triage/temp_folder.h"
#include "triage/triage.h"

namespace triage_test {
namespace {

constexpr uint64_t kMegabyte = 1024 * 1024;

std::vector<std::string> Changes(const std::string& before, const std::string& after) {
  const auto old = triage::TriageText(before, "old", true);
  const auto now = triage::TriageText(after, "new", true);
  std::vector<std::string> lines;
  for (const triage::Change& change : triage::DiffReports(old.sections, now.sections))
    lines.push_back(change.section + " | " + change.kind + " | " + change.text);
  return lines;
}

class DiffTest : public ScannerPcTest {
 protected:
  void SetUp() override {
    ScannerPcTest::SetUp();
    before_ = GatherWholeReport(MissingSections());
  }
  // The same PC a day later: what changes on every run has changed.
  static void ADayLater(MissingSections& missing) {
    fake::Clock().now = {2020, 4, 25, 11, 2, 9};
    fake::Memory().status.availablePhysical = 2700 * kMegabyte;
    fake::Memory().status.availablePageFile = 5100 * kMegabyte;
    fake::Drives().Add("c:\\", platform::kDriveFixed,
                       platform::DiskSpace{900 * kMegabyte, 243000 * kMegabyte, 900 * kMegabyte});
    missing.explorerMegabytes = 97;
    missing.explorerHandles = 2498;
  }
  std::string before_;
};

TEST_F(DiffTest, OneFileOneDeviceOneProgram) {
  MissingSections missing;
  ADayLater(missing);
  missing.renderMd5 = "0A1B2C3D4E5F60718293A4B5C6D7E8F9";
  missing.probeProblem = 0;
  InstallProgram("{8A2D-VIEWER}", "Lumora Viewer", "1.2.0.0");
  const std::string after = GatherWholeReport(missing);

  EXPECT_EQ(Changes(before_, after),
            (std::vector<std::string>{
                "Universal Serial Bus controllers | changed | Lumora Probe L40 ; "
                "USB\\VID_1A2B&PID_0040&REV_0102 ; : ^ Status code (dec): 28. "
                "CM_PROB_FAILED_INSTALL -> no problem",
                "Files Information | changed | C:\\Windows\\system32\\LumoraRender.dll: MD5 "
                "9F2B6C1D0E4A4B7C8D9E0F1A2B3C4D5E -> 0A1B2C3D4E5F60718293A4B5C6D7E8F9",
                "Installed Software Information | added | Lumora Viewer  ; Version: 1.2.0.0 ; "
                "Install date: 20200301",
            }));
}

TEST_F(DiffTest, NothingButTheEveryRunFiguresGivesNoChange) {
  MissingSections missing;
  ADayLater(missing);
  EXPECT_EQ(Changes(before_, GatherWholeReport(missing)), std::vector<std::string>{});
}

TEST_F(DiffTest, ComingAndGoing) {
  const std::string device = "Lumora Frame Grabber ; USB\\VID_1A2B&PID_0101 ; \r\n";
  const std::string render = "C:\\Windows\\system32\\LumoraRender.dll\r\n";
  const std::string upgrade = "Lumora II  ; Version: 2.4.1.0";
  const std::string event =
      "2020.04.23  06:59:58 : lsx20usb : The scanner firmware did not answer. ; \r\n";
  std::string after = before_;
  after.erase(after.find(device), device.size());
  after.replace(after.find(render), render.size(), "C:\\Windows\\system32\\LumoraRender2.dll\r\n");
  after.replace(after.find(upgrade), upgrade.size(), "Lumora II  ; Version: 2.5.0.0");
  after.insert(after.find(event),
               "2020.04.24  08:00:00 : Lumora L40 : The probe was attached. ; \r\n");
  EXPECT_EQ(Changes(before_, after),
            (std::vector<std::string>{
                "Imaging devices | removed | Lumora Frame Grabber ; USB\\VID_1A2B&PID_0101 ;",
                "Files Information | removed | C:\\Windows\\system32\\LumoraRender.dll",
                "Files Information | added | C:\\Windows\\system32\\LumoraRender2.dll",
                "Installed Software Information | changed | Lumora II  ; Version: 2.4.1.0 ; "
                "Install date: 20200301 -> Lumora II  ; Version: 2.5.0.0 ; Install date: "
                "20200301",
                "System Event Log Information | new event | 2020.04.24  08:00:00 : Lumora L40 : "
                "The probe was attached. ;",
            }));
}

TEST_F(DiffTest, CommandPrintsTextOrJson) {
  MissingSections missing;
  missing.probeProblem = 0;
  TempFolder folder;
  const std::string old = folder.Write("old.log", before_);
  const std::string now = folder.Write("new.log", GatherWholeReport(missing));

  const CommandRun text = RunCommand({"--diff", old, now});
  EXPECT_EQ(text.exitCode, 0) << text.err;
  EXPECT_EQ(text.out, "--- " + old + "\n+++ " + now +
                          "\n\n[Universal Serial Bus controllers]\n"
                          "  changed: Lumora Probe L40 ; USB\\VID_1A2B&PID_0040&REV_0102 ; : ^ "
                          "Status code (dec): 28. CM_PROB_FAILED_INSTALL -> no problem\n");

  const CommandRun json = RunCommand({"--json", "--diff", old, now});
  ASSERT_EQ(json.exitCode, 0) << json.err;
  const auto out = nlohmann::json::parse(json.out);
  EXPECT_EQ(out.at("old"), old);
  ASSERT_EQ(out.at("changes").size(), 1u);
  EXPECT_EQ(out.at("changes")[0].at("section"), "Universal Serial Bus controllers");
  EXPECT_EQ(out.at("changes")[0].at("change"), "changed");

  const CommandRun notReport = RunCommand({"--diff", old, folder.Write("notes.txt", "hi\n")});
  EXPECT_EQ(notReport.exitCode, 2);
  EXPECT_EQ(notReport.out, "");
}

}  // namespace
}  // namespace triage_test

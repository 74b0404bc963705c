// --json: the findings and the report's sections, in UTF-8 whatever the
// report's code page.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "triage/code_page.h"
#include "triage/gathered_report.h"
#include "triage/report_lines.h"
#include "triage/run_command.h"
#include "triage/scanner_pc_report.h"
#include "triage/temp_folder.h"

namespace triage_test {
namespace {

using nlohmann::json;

class JsonTest : public ScannerPcTest {
 protected:
  void SetUp() override {
    ScannerPcTest::SetUp();
    report_ = GatherWholeReport(MissingSections());
  }
  json Triage(const std::string& report, std::vector<std::string> options = {}) {
    options.push_back("--json");
    options.push_back(folder_.Write("diagsnap.log", report));
    const CommandRun run = RunCommand(options);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return json::parse(run.out);
  }
  std::string report_;
  TempFolder folder_;
};

TEST_F(JsonTest, FindingsWithSeverityLineAndText) {
  const json out = Triage(report_);
  const json& findings = out.at("findings");
  ASSERT_EQ(findings.size(), 19u);
  EXPECT_EQ(findings[0].at("severity"), "critical");
  EXPECT_EQ(findings[0].at("line"), 94);
  EXPECT_EQ(findings[0].at("text"), "Lumora Probe L40 ; USB\\VID_1A2B&PID_0040&REV_0102 ; ");
  EXPECT_EQ(findings[0].at("lines")[1].at("text"),
            "^ Status code (dec): 28. CM_PROB_FAILED_INSTALL");
  EXPECT_EQ(findings[8].at("severity"), "warning");
  EXPECT_EQ(findings[18].at("severity"), "info");
  EXPECT_EQ(out.at("lines"), ReportLines(report_).size());
}

TEST_F(JsonTest, SectionsHoldEveryLineOnceWithItsNumber) {
  const json sections = Triage(report_).at("sections");
  std::vector<std::string> titles;
  const std::vector<std::string> lines = ReportLines(report_);
  size_t next = 1;
  for (const json& section : sections) {
    titles.push_back(section.at("title"));
    EXPECT_EQ(section.at("line"), section.at("lines")[0].at("line"));
    for (const json& line : section.at("lines")) {
      ASSERT_EQ(line.at("line"), next);
      EXPECT_EQ(line.at("text"), lines[next - 1]);
      ++next;
    }
  }
  EXPECT_EQ(next - 1, lines.size());
  EXPECT_EQ(titles, (std::vector<std::string>{
                        "SYSTEM INFORMATION",
                        "Operating System",
                        "Microsoft .NET Framework",
                        "Microsoft Visual C++ Redistributable Setups",
                        "DirectX",
                        "Internet Explorer",
                        "Windows Installer (MSI Installer)",
                        "Logical Disks",
                        "Memory",
                        "Directories",
                        "User account",
                        "WMI INFORMATION",
                        "Universal Serial Bus controllers",
                        "Sound, video and game controllers",
                        "Imaging devices",
                        "Other devices",
                        "Registry Classes Information",
                        "Files Information",
                        "Installed Software Information",
                        "Running Processes",
                        "4D",
                        "Ultrasound software log file",
                        "Applications Event Log Information",
                        "Setup Event Log Information",
                        "System Event Log Information",
                    }));
}

TEST_F(JsonTest, ReportBytesAreConvertedFromTheirCodePage) {
  // The footswitch as a German PC names it, in cp1252: "Fu\xDF" is "Fuß".
  std::string report = report_;
  const std::string name = "Lumora Footswitch";
  report.replace(report.find(name), name.size(), "Lumora Fu\xDFschalter \x80 \x81");
  struct Case {
    std::vector<std::string> options;
    std::string text;
  } cases[] = {
      {{}, "Lumora Fu\xC3\x9F" "schalter \xE2\x82\xAC \xEF\xBF\xBD"},
      {{"--codepage", "1251"}, "Lumora Fu\xD0\xAF" "schalter \xD0\x82 \xD0\x83"},
      {{"--codepage", "windows-1250"}, "Lumora Fu\xC3\x9F" "schalter \xE2\x82\xAC \xEF\xBF\xBD"},
      // A report that was converted to UTF-8 on the way, with a broken byte.
      {{"--codepage", "utf-8"}, "Lumora Fu\xEF\xBF\xBD" "schalter \xEF\xBF\xBD \xEF\xBF\xBD"},
  };
  for (const Case& c : cases) {
    const json out = Triage(report, c.options);
    EXPECT_EQ(out.at("findings")[1].at("text"), c.text + " ; USB\\VID_1A2B&PID_0201 ; ")
        << testing::PrintToString(c.options);
  }
}

TEST_F(JsonTest, MessagesThatQuoteTheReportAreConvertedToo) {
  std::string report = report_;
  for (size_t at = report.find("Lumora L40"); at != std::string::npos;
       at = report.find("Lumora L40", at))
    report.replace(at, 10, "Lumora L\xE9" "40");
  bool found = false;
  const json out = Triage(report);
  for (const json& finding : out.at("findings"))
    if (finding.at("message") ==
        "Scanner driver Lumora L\xC3\xA9" "40: 2 System event(s) of the scanner model's driver.")
      found = true;
  EXPECT_TRUE(found) << out.at("findings").dump();
}

TEST_F(JsonTest, SeveralReportsGiveAnArray) {
  const std::string one = folder_.Write("one.log", report_);
  const std::string two = folder_.Write("two.log", report_);
  const CommandRun run = RunCommand({"--json", one, two});
  ASSERT_EQ(run.exitCode, 0);
  const json out = json::parse(run.out);
  ASSERT_TRUE(out.is_array());
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[1].at("report"), two);
}

TEST(CodePageTest, EveryTableMapsAsciiUnchangedAndIsValidUtf8) {
  std::string all;
  for (int byte = 1; byte < 256; ++byte) all += static_cast<char>(byte);
  for (const int page : {1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258}) {
    const auto codePage = triage::CodePage::Find(page);
    ASSERT_TRUE(codePage) << page;
    const std::string utf8 = codePage->ToUtf8(all);
    EXPECT_EQ(utf8.substr(0, 127), all.substr(0, 127)) << page;
    EXPECT_NO_THROW((void)json(utf8).dump()) << page;
  }
  EXPECT_FALSE(triage::CodePage::Find(437));
}

}  // namespace
}  // namespace triage_test

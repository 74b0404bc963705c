// --json: the findings and the report's sections, in UTF-8 whatever the
// report's code page.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "machines/gathered_report.h"
#include "machines/scanner_pc.h"
#include "triage/input/code_page.h"
#include "triage/output/json_sections.h"
#include "triage/scan/triage.h"
#include "triage/report_lines.h"
#include "triage/run_command.h"
#include "triage/temp_folder.h"

namespace triage_test {
namespace {

using nlohmann::json;

class JsonTest : public ScannerPcTest {
 protected:
  void SetUp() override {
    ScannerPcTest::SetUp();
    report_ = GatherWholeReport();
  }
  json Triage(const std::string& report, std::vector<std::string> options = {}) {
    options.push_back("--json");
    options.push_back(folder_.Write("diagsnap.log", report));
    const CommandRun run = RunCommand(options);
    // The scanner PC has critical findings.
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << "one JSON line";
    return json::parse(run.out);
  }
  std::string report_;
  TempFolder folder_;
};

TEST_F(JsonTest, FindingsWithSeverityLineAndText) {
  const json out = Triage(report_);
  EXPECT_EQ(out.at("schema"), 2);
  const json& findings = out.at("findings");
  ASSERT_EQ(findings.size(), 26u);
  EXPECT_EQ(findings[0].at("code"), "device.problem");
  EXPECT_EQ(findings[0].at("severity"), "critical");
  EXPECT_EQ(findings[0].at("section"), "Imaging devices");
  EXPECT_EQ(findings[0].at("line"), 118);
  EXPECT_EQ(findings[0].at("text"),
            "Lumora II Ultrasound Probe ; USB\\VID_1FC9&PID_2017&REV_0200 ; ");
  EXPECT_EQ(findings[0].at("lines")[1].at("text"),
            "^ Status code (dec): 39. CM_PROB_DRIVER_FAILED_LOAD");
  EXPECT_EQ(findings[11].at("severity"), "warning");
  EXPECT_EQ(findings[25].at("severity"), "info");
  // What a ticket system routes on, as fields of their own: the device's id
  // and problem number, with the step that problem asks for.
  EXPECT_EQ(findings[0].at("device_id"), "USB\\VID_1FC9&PID_2017&REV_0200");
  EXPECT_EQ(findings[0].at("problem_code"), 39);
  EXPECT_NE(findings[0].at("next_step").get<std::string>().find("reinstall the driver package"),
            std::string::npos);
  // The missing component's path; the crash's program, module, exception
  // code and offset, its count and time.
  EXPECT_EQ(findings[4].at("code"), "file.missing");
  EXPECT_EQ(findings[4].at("path"), "C:\\Windows\\system32\\LumScanConv.dll");
  const json& crash = findings[8];
  EXPECT_EQ(crash.at("code"), "event.crash");
  EXPECT_EQ(crash.at("count"), 1);
  EXPECT_EQ(crash.at("first_time"), "2020.04.22 14:03:11");
  EXPECT_EQ(crash.at("last_time"), "2020.04.22 14:03:11");
  EXPECT_EQ(crash.at("program"), "Lumora.exe");
  EXPECT_EQ(crash.at("module"), "LumRender.dll");
  EXPECT_EQ(crash.at("exception_code"), "0xc0000005");
  EXPECT_EQ(crash.at("faults"),
            json::parse(R"([{"exception_code":"0xc0000005","offset":"0x0001c4d2"}])"));
  EXPECT_NE(crash.at("next_step").get<std::string>().find("engineering"), std::string::npos);
  const json& bugcheck = findings[9];
  EXPECT_EQ(bugcheck.at("code"), "event.bugcheck");
  EXPECT_EQ(bugcheck.at("bugcheck"), "000000d1");
  // A finding without such facts has none of their fields.
  EXPECT_FALSE(findings[2].contains("count"));
  EXPECT_FALSE(findings[2].contains("device_id"));
  EXPECT_EQ(out.at("lines"), ReportLines(report_).size());
  // Without the sections: the findings only.
  const json bare = Triage(report_, {"--no-sections"});
  EXPECT_FALSE(bare.contains("sections"));
  EXPECT_EQ(bare.at("findings"), findings);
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
    EXPECT_EQ(out.at("findings")[1].at("text"), c.text + " ; USB\\VID_1FC9&PID_2020&REV_0100 ; ")
        << testing::PrintToString(c.options);
  }
}

// A report re-saved as UTF-8 without a byte-order mark: its lines that are
// well-formed UTF-8 are read as such unless a code page is asked for; the
// others stay in the default code page. Plain text and JSON alike.
TEST_F(JsonTest, AReportResavedAsUtf8WithoutItsMarkIsRead) {
  std::string report = report_;
  const std::string name = "Lumora Footswitch";
  report.replace(report.find(name), name.size(), "Lumora Fu\xC3\x9F" "schalter");
  const std::string probe = "Lumora II Ultrasound Probe";
  report.replace(report.find(probe), probe.size(), "Lumora II Sonde \xE0 ultrasons");
  const json out = Triage(report);
  EXPECT_EQ(out.at("findings")[1].at("text"),
            "Lumora Fu\xC3\x9F" "schalter ; USB\\VID_1FC9&PID_2020&REV_0100 ; ");
  EXPECT_EQ(out.at("findings")[0].at("text"),
            "Lumora II Sonde \xC3\xA0 ultrasons ; USB\\VID_1FC9&PID_2017&REV_0200 ; ");
  const json asked = Triage(report, {"--codepage", "1252"});
  EXPECT_EQ(asked.at("findings")[1].at("text"),
            "Lumora Fu\xC3\x83\xC5\xB8" "schalter ; USB\\VID_1FC9&PID_2020&REV_0100 ; ");
  const CommandRun plain = RunCommand({folder_.Write("utf8.log", report)});
  EXPECT_NE(plain.out.find("Lumora Fu\xC3\x9F" "schalter ; "), std::string::npos) << plain.out;
}

TEST_F(JsonTest, MessagesThatQuoteTheReportAreConvertedToo) {
  std::string report = report_;
  for (size_t at = report.find("LmrGlide"); at != std::string::npos;
       at = report.find("LmrGlide", at))
    report.replace(at, 8, "LmrGl\xEE" "de");
  bool found = false;
  const json out = Triage(report);
  for (const json& finding : out.at("findings"))
    if (finding.at("message") ==
        "System event of LmrGl\xC3\xAE" "de: 2 events, first 2020.04.18 07:00:05, last "
        "2020.04.23 07:00:05.")
      found = true;
  EXPECT_TRUE(found) << out.at("findings").dump();
}

// JSON Lines: one object per report, in the order given; a file that is no
// report is an object with its error, in its place.
TEST_F(JsonTest, SeveralReportsGiveOneLineEach) {
  const std::string one = folder_.Write("one.log", report_);
  const std::string notes = folder_.Write("notes.txt", "Dear support,\r\n");
  const std::string two = folder_.Write("two.log", report_);
  const CommandRun run = RunCommand({"--json", "--no-sections", one, notes, two});
  EXPECT_EQ(run.exitCode, 2);
  std::vector<json> lines;
  size_t start = 0;
  for (size_t end = run.out.find('\n'); end != std::string::npos;
       start = end + 1, end = run.out.find('\n', start))
    lines.push_back(json::parse(run.out.substr(start, end - start)));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].at("report"), one);
  EXPECT_EQ(lines[1].at("report"), notes);
  EXPECT_EQ(lines[1].at("schema"), 2);
  EXPECT_EQ(lines[1].at("error").get<std::string>().rfind(notes + ": not a diagsnap report", 0),
            0u);
  EXPECT_FALSE(lines[1].contains("findings"));
  EXPECT_EQ(lines[2].at("report"), two);
  EXPECT_EQ(lines[2].at("findings").size(), 26u);
}

// The sections are written as the report is read once more; each report's
// line is still the bytes of its whole object dumped at once, with cut
// lines, code-page bytes and control characters in it, and a file that is
// no report still gets its error line between the others.
TEST_F(JsonTest, SectionsWrittenAsReadAreTheWholeObjectsBytes) {
  std::string report = report_;
  const std::string name = "Lumora Footswitch";
  report.replace(report.find(name), name.size(), "Lumora Fu\xDFschalter \x80 \x01 \\ \"");
  const std::string marker = "*** 4D ***";
  report.insert(report.find(marker), std::string(5000, 'x') + "\r\n");
  const std::string one = folder_.Write("one.log", report);
  const std::string notes = folder_.Write("notes.txt", "Dear support,\r\n");
  const std::string two = folder_.Write("two.log", report_);
  const CommandRun run = RunCommand({"--json", one, notes, two});
  EXPECT_EQ(run.exitCode, 2);
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end = run.out.find('\n'); end != std::string::npos;
       start = end + 1, end = run.out.find('\n', start))
    lines.push_back(run.out.substr(start, end - start));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(start, run.out.size());
  for (const std::string& line : lines)
    EXPECT_EQ(nlohmann::ordered_json::parse(line).dump(
                  -1, ' ', false, nlohmann::ordered_json::error_handler_t::replace),
              line);
  const json first = json::parse(lines[0]);
  EXPECT_EQ(json::parse(lines[1]).at("report"), notes);
  EXPECT_FALSE(json::parse(lines[1]).contains("sections"));
  EXPECT_EQ(json::parse(lines[2]).at("sections"), Triage(report_).at("sections"));
  bool cutSeen = false;
  for (const json& section : first.at("sections"))
    for (const json& line : section.at("lines"))
      if (line.contains("cut")) {
        cutSeen = true;
        EXPECT_EQ(line.at("length"), 5000);
        EXPECT_EQ(line.at("text").get<std::string>().size(), 4096u);
      }
  EXPECT_TRUE(cutSeen);
  EXPECT_NE(lines[0].find("Lumora Fu\xC3\x9F" "schalter \xE2\x82\xAC \\u0001 \\\\ \\\""),
            std::string::npos);
}

// A reading that fails part-way through a report's sections leaves one
// JSON object on the report's line, its sections as far as they were read
// (a section opened and not yet written is left out); the error's object
// follows on a line of its own.
TEST_F(JsonTest, AReportCutWhileItsSectionsAreWrittenStillEndsAsOneObject) {
  const triage::TriageResult whole = triage::TriageText(report_, "diagsnap.log", true);
  ASSERT_GE(whole.sections.size(), 2u);
  const json sections = Triage(report_).at("sections");
  // What the writer is told, in order, of the first two sections (three
  // lines of each): each a call and the sections and lines written once it
  // is made.
  struct Step {
    std::function<void(triage::JsonSectionsWriter&)> call;
    size_t sections, lines;  // whole sections, then lines of the next
  };
  std::vector<Step> steps;
  for (size_t s = 0; s < 2; ++s) {
    const triage::ReportSection& section = whole.sections[s];
    steps.push_back({[&section](triage::JsonSectionsWriter& writer) {
                       writer.Open(section.section, section.title.c_str());
                     },
                     s, 0});
    for (size_t l = 0; l < section.lines.size() && l < 3; ++l)
      steps.push_back({[&section, l](triage::JsonSectionsWriter& writer) {
                         const triage::QuotedLine& line = section.lines[l];
                         writer.Line({line.number, line.text, line.cut, line.length});
                       },
                       s, l + 1});
    steps.push_back({[](triage::JsonSectionsWriter& writer) { writer.Close(); }, s + 1, 0});
  }
  // The writer reads lines through the code page it is started with.
  const triage::CodePage codePage = *triage::CodePage::Find(triage::kDefaultCodePage);
  for (size_t cut = 0; cut <= steps.size(); ++cut) {
    std::ostringstream out;
    triage::JsonSectionsWriter writer(out);
    writer.Start("diagsnap.log", whole, codePage);
    size_t wholeSections = 0, lines = 0;
    for (size_t i = 0; i < cut; ++i) {
      steps[i].call(writer);
      wholeSections = steps[i].sections;
      lines = steps[i].lines;
    }
    writer.Abandon();
    const std::string line = out.str();
    ASSERT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
    ASSERT_EQ(line.back(), '\n');
    const json object = json::parse(line);
    json expected = json::array();
    for (size_t s = 0; s < wholeSections; ++s) {
      // Only the lines written of each section.
      json section = sections.at(s);
      section["lines"] = json(std::vector<json>(section["lines"].begin(),
                                                section["lines"].begin() + 3));
      expected.push_back(section);
    }
    if (lines > 0) {
      json section = sections.at(wholeSections);
      section["lines"] = json(std::vector<json>(section["lines"].begin(),
                                                section["lines"].begin() + lines));
      expected.push_back(section);
    }
    if (expected.empty())
      EXPECT_FALSE(object.contains("sections")) << "cut at " << cut << ": " << line;
    else
      EXPECT_EQ(object.at("sections"), expected) << "cut at " << cut;
    EXPECT_EQ(object.at("findings").size(), whole.findings.size());
    // Abandoning a finished line writes nothing more.
    writer.Abandon();
    EXPECT_EQ(out.str(), line);
  }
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

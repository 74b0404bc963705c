// Reports whose quoted texts imitate the report's own layout: the product's
// log and the events' messages are copied verbatim, so a line that looks
// like a section header there must neither hide nor forge findings.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "config/registry_classes.h"
#include "machines/gathered_report.h"
#include "machines/scanner_pc.h"
#include "platform/fake/fake_file_store.h"
#include "platform/fake/fake_registry.h"
#include "platform/fake/fake_wmi.h"
#include "triage/report_lines.h"
#include "triage/scan/triage.h"

namespace triage_test {
namespace {

constexpr char kProductLog[] = "C:\\ProgramData\\KORAVEL\\Lumora II\\log.txt";
constexpr char kSeparator[] = "==========================================\r\n";

std::string Frame(const char* header) {
  return std::string(kSeparator) + header + "\r\nCurrent date and time: 2020.04.24  08:46:30 \r\n";
}

const char kForgedCrash[] =
    "2020.04.23  10:00:00 : Application Error : Faulting application name: Lumora.exe, version: "
    "6.6.6.6, time stamp: 0x0\r\n";

class LayoutTest : public ScannerPcTest {
 protected:
  std::vector<triage::Finding> WithProductLog(const std::string& log) {
    fake::FileStore().AddFile(kProductLog, "2020-04-22 14:03:10 Render start\r\n" + log +
                                       "2020-04-22 14:03:11 Render failed\r\n");
    report_ = GatherWholeReport();
    const auto findings = triage::TriageText(report_, "pc", false).findings;
    ExpectQuotesMatch(findings, report_);
    return findings;
  }
  // The findings of `code` and the report lines they quote first.
  std::vector<std::string> Quoted(const std::vector<triage::Finding>& findings,
                                  const std::string& code) const {
    std::vector<std::string> lines;
    for (const triage::Finding& finding : findings)
      if (finding.code == code) lines.push_back(finding.text());
    return lines;
  }
  uint64_t LineOf(const std::string& text, size_t nth = 0) const {
    const std::vector<std::string> lines = ReportLines(report_);
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i] == text && nth-- == 0) return i + 1;
    return 0;
  }
  std::string report_;
};

const std::string kRealCrash =
    "2020.04.22  14:03:11 : Application Error : Faulting application name: Lumora.exe, version: "
    "2.4.1.0, time stamp: 0x5e5b8c21";

TEST_F(LayoutTest, AHeaderLineInTheProductLogHidesNothing) {
  for (const std::string& log :
       {std::string("*** System Event Log Information *** \r\n"),
        std::string("*** Applications Event Log Information ***\r\n*** Setup Event Log "
                    "Information ***\r\n*** System Event Log Information ***\r\n"),
        // A whole System frame: it may open no section before the event logs.
        Frame("*** System Event Log Information ***")}) {
    const auto findings = WithProductLog(log);
    EXPECT_EQ(Quoted(findings, "event.crash"), std::vector<std::string>{kRealCrash}) << log;
    EXPECT_EQ(Quoted(findings, "report.ambiguous-sections").size(), 0u) << log;
    EXPECT_EQ(Quoted(findings, "report.cut").size(), 0u) << log;
  }
}

TEST_F(LayoutTest, AForgedApplicationsFrameInTheProductLogAddsNoCrash) {
  const auto findings =
      WithProductLog(Frame("*** Applications Event Log Information ***") + "\r\n" + kForgedCrash);
  EXPECT_EQ(Quoted(findings, "event.crash"), std::vector<std::string>{kRealCrash});
  // The frame cannot be the event logs' start: no System section follows it
  // before the real one, so the layout leaves one reading.
  EXPECT_EQ(Quoted(findings, "report.ambiguous-sections").size(), 0u);
}

// A whole forged block of three frames leaves two readings: the triage
// reads the real one, the last step's, and says that it had to choose.
TEST_F(LayoutTest, AWholeForgedBlockIsAmbiguousAndTheRealOneIsRead) {
  const auto findings = WithProductLog(
      Frame("*** Applications Event Log Information ***") + "\r\n" + kForgedCrash + "\r\n" +
      Frame("*** Setup Event Log Information ***") + "\r\n\r\n" +
      Frame("*** System Event Log Information ***") + "\r\n");
  EXPECT_EQ(Quoted(findings, "event.crash"), std::vector<std::string>{kRealCrash});
  const auto ambiguous =
      std::find_if(findings.begin(), findings.end(), [](const triage::Finding& finding) {
        return finding.code == "report.ambiguous-sections";
      });
  ASSERT_NE(ambiguous, findings.end());
  EXPECT_EQ(ambiguous->severity, triage::Severity::kWarning);
  ASSERT_EQ(ambiguous->lines.size(), 2u);
  const std::string header = "*** Applications Event Log Information ***";
  EXPECT_EQ(ambiguous->lines[0].number, LineOf(header, 0));
  EXPECT_EQ(ambiguous->lines[1].number, LineOf(header, 1));
  EXPECT_EQ(ambiguous->lines[1].text, header);
}

// Without WMI the event logs are the fall-back warning and the classic
// block, possibly after a WMI block: a block forged before the warning
// could be one, so the classic block is read and the other named.
TEST_F(LayoutTest, TheClassicBlockFollowsItsWarning) {
  fake::Wmi().failingStep = fake::WmiOpenStep::kConnect;
  const auto findings = WithProductLog(
      Frame("*** Applications Event Log Information ***") + kForgedCrash + "\r\n" +
      Frame("*** Setup Event Log Information ***") + "\r\n" +
      Frame("*** System Event Log Information ***"));
  const std::vector<std::string> crashes = Quoted(findings, "event.crash");
  ASSERT_EQ(crashes.size(), 1u);
  EXPECT_EQ(crashes[0].rfind("2020.04.22  14:03:11 : Application Error : ", 0), 0u);
  EXPECT_EQ(Quoted(findings, "wmi.unavailable").size(), 2u);
  EXPECT_EQ(Quoted(findings, "report.ambiguous-sections").size(), 1u);
}

// What the PC's registry holds is printed within a section: a class's name
// that reads like a later header skips no section.
TEST_F(LayoutTest, AHeaderLikeRegistryValueOpensNoSection) {
  fake::Registry().SetString(platform::RegistryRoot::kClassesRoot,
                             std::string("CLSID\\") + config::kRegisteredClasses[0].classId, "",
                             "*** 4D ***");
  const auto findings = WithProductLog("");
  EXPECT_EQ(Quoted(findings, "driver.missing").size(), 1u);
  EXPECT_EQ(Quoted(findings, "file.missing").size(), 1u);
  EXPECT_EQ(Quoted(findings, "4d.requirements").size(), 1u);
}

TEST_F(LayoutTest, AHeaderInAnEventMessageIsTextOfItsSection) {
  AddWmiEvent("Application", 1, "Application Error", 4, 23,
              "Faulting application name: Other.exe\r\n*** System Event Log Information ***\r\n"
              "2020.04.23  10:00:00 : System Error : The computer has rebooted from a bugcheck. "
              "The bugcheck was: 0x000000ef.");
  const auto findings = WithProductLog("");
  const std::vector<std::string> crashes = Quoted(findings, "event.crash");
  EXPECT_NE(std::find(crashes.begin(), crashes.end(), kRealCrash), crashes.end());
  EXPECT_EQ(Quoted(findings, "event.bugcheck").size(), 1u);
  for (const triage::Finding& finding : findings)
    EXPECT_EQ(finding.message.find("000000ef"), std::string::npos) << finding.message;
  EXPECT_EQ(Quoted(findings, "report.ambiguous-sections").size(), 0u);
}

}  // namespace
}  // namespace triage_test

// The plain findings text: one line per finding in the compiler and linter
// form, the lines it quotes under it, a summary line; nothing from the
// report or the command line that acts on a terminal.
#include <gtest/gtest.h>

#include <string>

#include "triage/input/code_page.h"
#include "triage/output/output.h"
#include "triage/output/text_escape.h"
#include "triage/scan/triage.h"

namespace {

constexpr char kHead[] =
    "\r\nSYSTEM INFORMATION 2.2\r\n\r\nCurrent date and time: 2020.04.24  08:46:30 \r\n\r\n";

const triage::CodePage& Cp1252() {
  static const triage::CodePage page = *triage::CodePage::Find(1252);
  return page;
}

std::string Text(const std::string& report, bool colour = false) {
  return triage::FindingsText("pc.log", triage::TriageText(report, "pc.log", false), Cp1252(),
                              colour);
}

TEST(TextOutputTest, FileLineSeverityCodeMessageThenTheQuotesAndASummary) {
  const std::string report = std::string(kHead) + "*** Memory ***\r\nRAM Total: 2048 MB\r\n";
  EXPECT_EQ(Text(report),
            "pc.log:7: critical: report.cut: The report is cut off inside Memory: step 9 of 24 "
            "(Memory) did not complete.\n"
            "    7 | RAM Total: 2048 MB\n"
            "pc.log:7: warning: memory.low: Less than 4 GB of RAM.\n"
            "    7 | RAM Total: 2048 MB\n"
            "pc.log: 1 critical, 1 warning, 0 info\n");
  // On a terminal that wants it, the severity is coloured; nothing else is.
  const std::string coloured = Text(report, true);
  EXPECT_NE(coloured.find("pc.log:7: \x1B[1;31mcritical\x1B[0m: report.cut: "), std::string::npos)
      << coloured;
  EXPECT_NE(coloured.find("pc.log:7: \x1B[33mwarning\x1B[0m: memory.low: "), std::string::npos);
}

TEST(TextOutputTest, ControlCharactersOfTheReportPrintEscaped) {
  const std::string report = std::string(kHead) +
                             "\r\n\r\n*** Other devices *** \r\n"
                             "Evil\x1B]0;owned\x07 Device\x1B[2J ; USB\\VID_0000 ; \r\n"
                             "^ Status code (dec): 28. CM_PROB_FAILED_INSTALL\r\n";
  const std::string text = Text(report);
  EXPECT_NE(text.find("Evil\\x1B]0;owned\\x07 Device\\x1B[2J ; USB\\VID_0000 ; "),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find('\x1B'), std::string::npos);
  EXPECT_EQ(text.find('\x07'), std::string::npos);
}

// C1 controls, as a report re-saved in UTF-8 holds them (U+009B is the
// one-byte CSI), and bidirectional overrides that would show a path or a
// name reversed.
TEST(TextOutputTest, C1ControlsAndBidirectionalOverridesPrintEscaped) {
  struct Case {
    std::string utf8;
    std::string shown;
  } cases[] = {
      {"a\xC2\x9B" "2Jb", "a\\u009B2Jb"},
      {"a\xC2\x85" "b\xC2\x80\xC2\x9F", "a\\u0085b\\u0080\\u009F"},
      {"exe.\xE2\x80\xAE" "fdp", "exe.\\u202Efdp"},
      {"\xE2\x80\xAA\xE2\x80\xAB\xE2\x80\xAC\xE2\x80\xAD", "\\u202A\\u202B\\u202C\\u202D"},
      {"\xE2\x81\xA6" "x\xE2\x81\xA7\xE2\x81\xA8\xE2\x81\xA9", "\\u2066x\\u2067\\u2068\\u2069"},
      {"tab\tstays, \xC3\x9F stays, \xE2\x80\x8F stays", "tab\tstays, \xC3\x9F stays, \xE2\x80\x8F stays"},
      {"del\x7F", "del\\x7F"},
      {"broken \xC2", "broken \xEF\xBF\xBD"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(triage::EscapedForTerminal(c.utf8), c.shown) << c.shown;
    EXPECT_TRUE(triage::IsTerminalSafe(triage::EscapedForTerminal(c.utf8))) << c.shown;
  }
  // Through the whole output, from a report that is UTF-8 with its mark.
  const std::string report = "\xEF\xBB\xBF" + std::string(kHead) +
                             "\r\n\r\n*** Other devices *** \r\n"
                             "Cam\xC2\x9B" "31m \xE2\x80\xAE" "era ; USB\\VID_0000 ; \r\n"
                             "^ Status code (dec): 28. CM_PROB_FAILED_INSTALL\r\n";
  const std::string text = Text(report);
  EXPECT_NE(text.find("Cam\\u009B31m \\u202Eera ; USB\\VID_0000 ; "), std::string::npos) << text;
  EXPECT_EQ(text.find("\xC2\x9B"), std::string::npos);
  EXPECT_EQ(text.find("\xE2\x80\xAE"), std::string::npos);
  // File names too.
  EXPECT_EQ(triage::NameText("pc\x1B[2J\xE2\x80\xAE.log"), "pc\\x1B[2J\\u202E.log");
}

}  // namespace

// The plain findings text: grouped by severity, lines quoted with their
// numbers, nothing from the report that acts on a terminal.
#include <gtest/gtest.h>

#include <string>

#include "triage/output.h"
#include "triage/triage.h"

namespace {

constexpr char kHead[] =
    "\r\nSYSTEM INFORMATION 2.2\r\n\r\nCurrent date and time: 2020.04.24  08:46:30 \r\n\r\n";

TEST(TextOutputTest, GroupsBySeverityAndQuotesLines) {
  const std::string report = std::string(kHead) +
                             "*** Memory ***\r\nRAM Total: 2048 MB\r\n";
  EXPECT_EQ(triage::FindingsText("pc.log", triage::TriageText(report, "pc.log", false)),
            "pc.log: 1 critical, 1 warning, 0 info\n"
            "\nCRITICAL\n"
            "  line 7: The report ends before the event-log sections: the gathering stopped in "
            "the step after the last section reached, Memory.\n"
            "    7 | RAM Total: 2048 MB\n"
            "\nWARNING\n"
            "  line 7: Less than 4 GB of RAM.\n"
            "    7 | RAM Total: 2048 MB\n");
}

TEST(TextOutputTest, ControlCharactersOfTheReportPrintEscaped) {
  const std::string report = std::string(kHead) +
                             "\r\n\r\n*** Other devices *** \r\n"
                             "Evil\x1B]0;owned\x07 Device\x1B[2J ; USB\\VID_0000 ; \r\n"
                             "^ Status code (dec): 28. CM_PROB_FAILED_INSTALL\r\n";
  const std::string text =
      triage::FindingsText("pc.log", triage::TriageText(report, "pc.log", false));
  EXPECT_NE(text.find("Evil\\x1B]0;owned\\x07 Device\\x1B[2J ; USB\\VID_0000 ; "),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find('\x1B'), std::string::npos);
  EXPECT_EQ(text.find('\x07'), std::string::npos);
}

}  // namespace

// Wine's WMI has no Win32_DisplayConfiguration instance, so the hardware
// inventory finds no screen size: the report shows the WMI warning in its
// place, then the summary lines that need no WMI, and reads the event logs
// without WMI too.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "program_fixture.h"

namespace e2e {
namespace {

constexpr char kProcessorKey[] = "HKLM\\HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0";
constexpr char kWarning[] =
    "\r\nWARNING. WMI information not available. Will use other methods.\r\n";

using WmiSummaryTest = ProgramTest;

TEST_F(WmiSummaryTest, WithoutAScreenSizeTheSummaryLinesFollowTheWarning) {
  // The processor name keeps its leading blanks: these lines are not trimmed.
  session_.RegAdd(kProcessorKey, "VendorIdentifier", "REG_SZ", "GenuineHavrel");
  session_.RegAdd(kProcessorKey, "ProcessorNameString", "REG_SZ", "   Havrel Core 7 CPU @ 3.20GHz");
  session_.RegAdd(kProcessorKey, "Identifier", "REG_SZ", "x86 Family 6 Model 158 Stepping 10");
  session_.RegAdd(kProcessorKey, "~MHz", "REG_DWORD", "3192");
  RunToEnd();
  const std::string log = Log();
  ASSERT_FALSE(log.empty()) << "no diagsnap.log";

  const std::string cpu =
      "CPU: \t\t\tGenuineHavrel;    Havrel Core 7 CPU @ 3.20GHz; "
      "x86 Family 6 Model 158 Stepping 10; 3192 MHz; \r\n";
  const size_t at = log.find(std::string(kWarning) + cpu);
  ASSERT_NE(at, std::string::npos) << log.substr(0, log.find("\r\n\r\n*** Universal"));
  // The count is the host's; the display is the session's virtual screen;
  // the address line needs a host name that resolves.
  const std::regex rest(
      "CPU count: \t\t[1-9][0-9]*\r\n"
      "Video settings: \t\t\\( width x height x bits per pixel @ refresh \\) = "
      "\\( 1280 x 1024 x [0-9]+ @ [0-9]+ \\); \r\n"
      "(IP Address: \t\t[0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+\r\n)?"
      "\r\n\r\n");
  const std::string after = log.substr(at + sizeof kWarning - 1 + cpu.size());
  EXPECT_TRUE(std::regex_search(after, rest, std::regex_constants::match_continuous))
      << after.substr(0, 300);

  EXPECT_EQ(log.find("*** WMI INFORMATION ***"), std::string::npos);
  EXPECT_NE(log.find("WARNING. WMI information not available.\r\n"
                     "Will try to get driver log data without WMI.\r\n"),
            std::string::npos);
}

}  // namespace
}  // namespace e2e

// The event-log sections under Wine: its logs hold no records and its WMI no
// Win32_NTLogEvent instances, so the sections show their headers only; its
// own wevtapi.dll raises on the first call, so the sessions disable it or put
// a stand-in in the system folder.
#include <gtest/gtest.h>

#include <ctime>
#include <regex>
#include <string>

#include "program_fixture.h"

namespace e2e {
namespace {

constexpr char kSystemFolder32[] = "C:\\windows\\syswow64";
constexpr char kDate[] = "Current date and time: [0-9]{4}\\.[0-9]{2}\\.[0-9]{2}  [0-9]{2}:[0-9]{2}:[0-9]{2} \r\n";
constexpr char kSeparator[] = "==========================================\r\n";

// The three sections as the WMI path lays them out, `setup` being the
// Setup lines (a regular expression).
std::string WmiSections(const std::string& setup) {
  return std::string(kSeparator) + "\\*\\*\\* Applications Event Log Information \\*\\*\\*\r\n" +
         kDate + "\r\n\r\n" + kSeparator + "\\*\\*\\* Setup Event Log Information \\*\\*\\*\r\n" +
         kDate + "\r\n" + setup + "\r\n" + kSeparator +
         "\\*\\*\\* System Event Log Information \\*\\*\\*\r\n" + kDate + "\r\n";
}

std::string ClassicSections(const std::string& setup) {
  return std::string(kSeparator) + "\\*\\*\\* Applications Event Log Information \\*\\*\\*\r\n" +
         kDate + "\r\n" + kSeparator + "\\*\\*\\* Setup Event Log Information \\*\\*\\*\r\n" +
         kDate + setup + "\r\n" + kSeparator +
         "\\*\\*\\* System Event Log Information \\*\\*\\*\r\n" + kDate;
}

const std::string kWarning =
    "WARNING\\. WMI information not available\\.\r\nWill try to get driver log data without "
    "WMI\\.\r\nAlternative way is to use Dureravoza Vezorur Evarera utility at Windows system "
    "tray\\.\r\n\r\n";

// The report's end from the last step on.
std::string Tail(const std::string& log) {
  const size_t at = log.find("\r\n" + std::string(kSeparator) + "*** Applications Event Log");
  return at == std::string::npos ? std::string() : log.substr(at);
}

// "yyyy.mm.dd hh:mm:ss" of a UTC time in this machine's zone, which Wine shares.
std::string LocalLineTime(int year, int month, int day, int hour) {
  std::tm utc = {};
  utc.tm_year = year - 1900;
  utc.tm_mon = month - 1;
  utc.tm_mday = day;
  utc.tm_hour = hour;
  const std::time_t seconds = ::timegm(&utc);
  std::tm local = {};
  ::localtime_r(&seconds, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y.%m.%d %H:%M:%S", &local);
  return text;
}

using EventLogsTest = ProgramTest;

TEST_F(EventLogsTest, WithoutWevtapiTheSectionsShowTheirHeadersOnly) {
  RunToEnd();
  const std::string tail = Tail(Log());
  ASSERT_FALSE(tail.empty()) << Log().substr(Log().size() > 2000 ? Log().size() - 2000 : 0);
  const std::regex expected("\r\n" + WmiSections("") + kWarning + ClassicSections(""));
  EXPECT_TRUE(std::regex_match(tail, expected)) << tail;
}

TEST_F(EventLogsTest, AStandinInTheSystemFolderServesTheSetupErrorsNewestFirst) {
  InstallStandin("wevtapi.dll", kSystemFolder32);
  // Copies where a search by bare name would look first: never loaded.
  InstallStandin("wevtapi.dll", kProgramFolder);
  InstallStandin("wevtapi.dll", kWorkFolder);
  session_.OverrideDll("wevtapi", "n");
  RunToEnd();
  const std::string tail = Tail(Log());
  ASSERT_FALSE(tail.empty()) << Log().substr(Log().size() > 2000 ? Log().size() - 2000 : 0);
  const std::string setup =
      LocalLineTime(2023, 2, 28, 12) + " : Setup : Update of the scanner driver failed\\.\r\n" +
      LocalLineTime(2023, 2, 28, 10) +
      " : Microsoft-Windows-Servicing : Package KB5000001 failed to install\\.\r\n";
  const std::regex expected("\r\n" + WmiSections(setup) + kWarning + ClassicSections(setup));
  EXPECT_TRUE(std::regex_match(tail, expected)) << tail;

  const std::optional<std::string> calls =
      session_.ReadFile(std::string(kSystemFolder32) + "\\wevtapi_calls.txt");
  ASSERT_TRUE(calls) << "the stand-in in the system folder was not loaded";
  EXPECT_NE(calls->find("EvtCreateRenderContext 0 /Event/System/EventRecordID "
                        "/Event/System/TimeCreated/@SystemTime /Event/System/Provider/@Name "
                        "/Event/System/Computer\r\n"),
            std::string::npos)
      << *calls;
  EXPECT_NE(calls->find("EvtQuery local Setup * 513\r\n"), std::string::npos) << *calls;
  EXPECT_NE(calls->find("EvtNext 1024 -> 3\r\n"), std::string::npos) << *calls;
  EXPECT_FALSE(session_.ReadFile(std::string(kProgramFolder) + "\\wevtapi_calls.txt"));
  EXPECT_FALSE(session_.ReadFile(std::string(kWorkFolder) + "\\wevtapi_calls.txt"));
}

TEST_F(EventLogsTest, ASetupEventThatFailsToCloseIsPrintedAndEndsTheReading) {
  InstallStandin("wevtapi.dll", kSystemFolder32);
  session_.OverrideDll("wevtapi", "n");
  // The newest event, the first one read.
  session_.SetEnvironment("WEVTAPI_STANDIN_FAILING_CLOSE", "2");
  RunToEnd();
  const std::string tail = Tail(Log());
  ASSERT_FALSE(tail.empty()) << Log().substr(Log().size() > 2000 ? Log().size() - 2000 : 0);
  const std::string setup =
      LocalLineTime(2023, 2, 28, 12) + " : Setup : Update of the scanner driver failed\\.\r\n";
  const std::regex expected("\r\n" + WmiSections(setup) + kWarning + ClassicSections(setup));
  EXPECT_TRUE(std::regex_match(tail, expected)) << tail;
}

}  // namespace
}  // namespace e2e

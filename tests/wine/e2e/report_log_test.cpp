// The real program under Wine, started with "-quit" from a working directory
// of its own: what it leaves in diagsnap.log.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "program_fixture.h"

namespace e2e {
namespace {

using std::chrono::seconds;

// What Wine's default Windows 7 SP1 (6.1.7601, workstation, 64-bit, no
// EditionID) gives the operating-system section of a 32-bit program.
constexpr char kWineOperatingSystem[] =
    "*** Operating System *** \r\n"
    "\r\n"
    "OS build: Windows 7;   Product name: Microsoft Windows 7\r\n"
    "Version:  6.1;  Build: 7601 (7601; 0);  Service Pack: 1\r\n"
    "CPU support: Uniprocessor Free\r\n"
    "CPU: x86 - 64\r\n"
    "WARNING. Not a 32-bit operating system.\r\n";

constexpr char kNotRunning[] = "\r\nNow ultrasound scanning software is not running.\r\n";
constexpr char kRunning[] = "\r\nNow ultrasound scanning software is running.\r\n";
constexpr char kSecureBoot[] = "Secure boot enabled.\r\n";

size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

std::time_t LocalSeconds(int year, int month, int day, int hour, int minute, int second) {
  std::tm parts = {};
  parts.tm_year = year - 1900;
  parts.tm_mon = month - 1;
  parts.tm_mday = day;
  parts.tm_hour = hour;
  parts.tm_min = minute;
  parts.tm_sec = second;
  parts.tm_isdst = -1;
  return std::mktime(&parts);
}

using ReportLogTest = ProgramTest;

TEST_F(ReportLogTest, TitleAndOperatingSystemOpenTheLogInTheWorkingDirectory) {
  const std::time_t before = std::time(nullptr);
  RunToEnd();
  const std::time_t after = std::time(nullptr);

  EXPECT_FALSE(session_.ReadFile(std::string(kProgramFolder) + "\\diagsnap.log"))
      << "the log belongs in the working directory, not beside the program";
  const std::string log = Log();
  ASSERT_FALSE(log.empty()) << "no diagsnap.log in the working directory";

  const std::regex title(
      "\r\nSYSTEM INFORMATION 2\\.2\r\n\r\n"
      "Current date and time: ([0-9]{4})\\.([0-9]{2})\\.([0-9]{2})  "
      "([0-9]{2}):([0-9]{2}):([0-9]{2}) \r\n\r\n");
  std::smatch match;
  ASSERT_TRUE(std::regex_search(log, match, title, std::regex_constants::match_continuous))
      << log.substr(0, 120);
  const auto field = [&](int i) { return std::stoi(match[i].str()); };
  const std::time_t stamped = LocalSeconds(field(1), field(2), field(3), field(4), field(5), field(6));
  EXPECT_GE(stamped, before - 1) << match[0];
  EXPECT_LE(stamped, after + 1) << match[0];

  const std::string rest = log.substr(match[0].length());
  EXPECT_EQ(rest.substr(0, sizeof kWineOperatingSystem - 1), kWineOperatingSystem);

  EXPECT_EQ(Count(log, kNotRunning), 1u);
  EXPECT_EQ(Count(log, "Now ultrasound scanning software"), 1u);
  EXPECT_EQ(Count(log, "Secure boot"), 0u);
  EXPECT_EQ(Count(log, "*** Ultrasound software log file ***"), 0u);
  EXPECT_EQ(log.find('\0'), std::string::npos);
}

struct SecureBootCase {
  const char* value;
  bool printed;
};

class SecureBootTest : public ProgramTest, public ::testing::WithParamInterface<SecureBootCase> {};

TEST_P(SecureBootTest, LineFollowsTheOperatingSystemOnlyForOne) {
  session_.RegAdd("HKLM\\SYSTEM\\CurrentControlSet\\Control\\SecureBoot\\State",
                  "UEFISecureBootEnabled", "REG_DWORD", GetParam().value);
  RunToEnd();
  const std::string log = Log();
  const size_t system = log.find(kWineOperatingSystem);
  const size_t running = log.find(kNotRunning);
  ASSERT_NE(system, std::string::npos);
  ASSERT_NE(running, std::string::npos);
  const size_t line = log.find(kSecureBoot);
  if (!GetParam().printed) {
    EXPECT_EQ(Count(log, "Secure boot"), 0u);
    return;
  }
  ASSERT_NE(line, std::string::npos);
  EXPECT_EQ(Count(log, "Secure boot"), 1u);
  EXPECT_GT(line, system);
  EXPECT_LT(line, running);
  EXPECT_EQ(log.compare(line - 2, 2, "\r\n"), 0) << "the line starts a line of its own";
}

INSTANTIATE_TEST_SUITE_P(Values, SecureBootTest,
                         ::testing::Values(SecureBootCase{"1", true}, SecureBootCase{"2", false}),
                         [](const auto& info) {
                           return std::string("Enabled") + info.param.value;
                         });

TEST_F(ReportLogTest, RunningWhileTheProductHoldsItsMutex) {
  const std::string holder = InstallStandin("hold_mutex.exe", "C:\\KORAVEL\\Lumora II");
  const std::string ready = "C:\\users\\Public\\mutex-held";
  Subprocess product = session_.StartWine({holder, ready, "300"}, session_.Root());
  const auto deadline = std::chrono::steady_clock::now() + seconds(60);
  while (!session_.ReadFile(ready) && std::chrono::steady_clock::now() < deadline &&
         product.Running())
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  ASSERT_TRUE(session_.ReadFile(ready)) << "the stand-in did not take the mutex";

  RunToEnd();
  const std::string log = Log();
  EXPECT_EQ(Count(log, kRunning), 1u);
  EXPECT_EQ(Count(log, kNotRunning), 0u);
  EXPECT_TRUE(product.Running()) << "the check must leave the product's mutex alone";
}

TEST_F(ReportLogTest, UnwritableWorkingDirectoryStillCompletes) {
  // Nobody, root included, creates files in /proc.
  RunToEnd("/proc");
  EXPECT_FALSE(std::filesystem::exists("/proc/diagsnap.log"));
  EXPECT_EQ(session_.FindOnDriveC("diagsnap.log"), std::vector<std::string>())
      << "the log went somewhere else";
}

TEST_F(ReportLogTest, LogNameTakenByAFolderStillCompletes) {
  session_.MakeFolder(kLogPath);
  RunToEnd();
  EXPECT_TRUE(std::filesystem::is_directory(session_.HostPath(kLogPath)));
  EXPECT_EQ(session_.FindOnDriveC("diagsnap.log"), std::vector<std::string>{session_.HostPath(kLogPath)})
      << "the log went somewhere else";
}

}  // namespace
}  // namespace e2e

// A failure nobody catches, structured or C++, opens the working directory's
// diagsnap.log in Notepad and ends the program with exit code 0.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "e2e_paths.h"
#include "wine_session.h"

namespace e2e {
namespace {

using std::chrono::seconds;

constexpr char kProbePath[] = "C:\\KORAVEL\\Service Tools\\failure_probe.exe";
// The space shows whether the path reaches Notepad whole.
constexpr char kWorkFolder[] = "C:\\users\\Public\\support desk";
constexpr char kLogPath[] = "C:\\users\\Public\\support desk\\diagsnap.log";
constexpr seconds kProbeTimeout{120};
// Notepad runs on after the program has ended.
constexpr seconds kNotepadTimeout{60};

class FailureHandlerTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    session_.CopyIn(std::string(kProbesFolder) + "/failure_probe.exe", kProbePath);
    session_.MakeFolder(kWorkFolder);
    // The mailer's stand-in records its command line beside itself: in this
    // prefix it takes the place of every Notepad the shell might pick.
    for (const char* folder : {"C:\\windows", "C:\\windows\\system32", "C:\\windows\\syswow64"}) {
      const std::string notepad = std::string(folder) + "\\notepad.exe";
      if (!std::filesystem::is_regular_file(session_.HostPath(notepad))) continue;
      session_.CopyIn(std::string(kStandinsFolder) + "/RelayMail.exe", notepad);
      ++replaced_;
    }
  }

  WineSession session_;
  int replaced_ = 0;
};

TEST_P(FailureHandlerTest, OpensTheLogInNotepadAndExitsWithZero) {
  ASSERT_GT(replaced_, 0) << "no Notepad in the prefix to stand in for";
  const CommandResult probe =
      session_.Wine({kProbePath, GetParam()}, session_.HostPath(kWorkFolder), kProbeTimeout);
  ASSERT_TRUE(probe.finished) << "the program did not end within " << kProbeTimeout.count() << " s";
  EXPECT_EQ(probe.exitCode, 0) << probe.output;

  // Only one Notepad is started; its record appears whole once it is written.
  std::vector<std::string> records;
  const auto deadline = std::chrono::steady_clock::now() + kNotepadTimeout;
  while (records.empty() && std::chrono::steady_clock::now() < deadline) {
    records = session_.FindOnDriveC("notepad.record");
    if (records.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ASSERT_EQ(records.size(), 1u) << "Notepad was not started";
  EXPECT_TRUE(session_.WaitForNoProcess("notepad.exe", kNotepadTimeout));

  std::ifstream record(records[0], std::ios::binary);
  const std::string commandLine{std::istreambuf_iterator<char>(record),
                                std::istreambuf_iterator<char>()};
  // The log path is the whole parameter string, unquoted: Notepad's own
  // path (quoted or not), one space, the path.
  const std::string expectedEnd = std::string(" ") + kLogPath;
  ASSERT_GE(commandLine.size(), expectedEnd.size()) << commandLine;
  EXPECT_EQ(commandLine.substr(commandLine.size() - expectedEnd.size()), expectedEnd)
      << "Notepad got [" << commandLine << "]";
  const std::string notepad = commandLine.substr(0, commandLine.size() - expectedEnd.size());
  EXPECT_TRUE(std::regex_match(notepad, std::regex(R"(("?)[A-Za-z]:\\[^"]*notepad\.exe\1)",
                                                   std::regex::icase)))
      << "Notepad got [" << commandLine << "]";
}

INSTANTIATE_TEST_SUITE_P(Kinds, FailureHandlerTest, ::testing::Values("structured", "cpp"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace e2e

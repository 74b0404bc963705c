// A failure nobody catches, structured or C++, opens the start-up working
// directory's diagsnap.log in the Windows folder's Notepad and ends the
// program with exit code 0.
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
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

std::string ToLower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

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
    // A Notepad planted in the working directory, where a bare name is
    // looked for first, must never run.
    session_.CopyIn(std::string(kStandinsFolder) + "/RelayMail.exe",
                    std::string(kWorkFolder) + "\\notepad.exe");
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
  // Notepad's full path in the Windows folder and the log path, each quoted.
  const std::string expected = std::string("\"C:\\windows\\notepad.exe\" \"") + kLogPath + "\"";
  EXPECT_EQ(ToLower(commandLine), ToLower(expected)) << "Notepad got [" << commandLine << "]";
  EXPECT_EQ(records[0].find("support desk"), std::string::npos) << records[0];
}

INSTANTIATE_TEST_SUITE_P(Kinds, FailureHandlerTest, ::testing::Values("structured", "cpp", "moved"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace e2e

// A failure nobody catches, structured or C++, opens the start-up working
// directory's diagsnap.log in the Windows folder's Notepad and ends the
// program with exit code 0.
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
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
    replaced_ = session_.ReplaceNotepad(std::string(kStandinsFolder) + "/RelayMail.exe");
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
  const std::vector<std::string> records = session_.WaitForNotepadRecords(kNotepadTimeout);
  ASSERT_EQ(records.size(), 1u) << "Notepad was not started, or did not end";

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

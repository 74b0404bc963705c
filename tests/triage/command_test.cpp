// The triage program as a command: --help, --version, the standard input,
// the exit codes linters use.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "config/program.h"
#include "triage/gathered_report.h"
#include "triage/run_command.h"
#include "triage/scanner_pc_report.h"
#include "triage/temp_folder.h"

namespace triage_test {
namespace {

TEST(CommandTest, HelpAndVersion) {
  const CommandRun help = RunCommand({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(help.out.rfind("usage: diagsnap-triage", 0), 0u) << help.out;
  for (const char* part : {"--json", "--no-sections", "--codepage", "--diff", "NO_COLOR", "Exit"})
    EXPECT_NE(help.out.find(part), std::string::npos) << part;
  const CommandRun version = RunCommand({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, std::string("diagsnap-triage ") + config::kProgramVersion + "\n");
}

// The built program with `arguments`, or the shell's `command`.
std::string RunProgram(const std::string& arguments, int& status,
                       std::string command = std::string()) {
  if (command.empty()) command = std::string(DIAGSNAP_TRIAGE_PROGRAM) + " " + arguments;
  std::FILE* pipe = popen(command.c_str(), "r");
  std::string out;
  char buffer[4096];
  for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, got);
  status = pclose(pipe);
  return out;
}

using StandardInputTest = ScannerPcTest;

TEST_F(StandardInputTest, ADashReadsTheStandardInput) {
  TempFolder folder;
  const std::string path = folder.Write("diagsnap.log", GatherWholeReport());
  int status = 0;
  const std::string fromFile = RunProgram("'" + path + "'", status);
  EXPECT_EQ(WEXITSTATUS(status), 1);
  const std::string fromInput = RunProgram("- < '" + path + "'", status);
  EXPECT_EQ(WEXITSTATUS(status), 1);
  std::string expected = fromFile;
  for (size_t at = expected.find(path); at != std::string::npos; at = expected.find(path, at))
    expected.replace(at, path.size(), "-");
  EXPECT_EQ(fromInput, expected);
  const std::string notes = folder.Write("notes.txt", "hello\r\n");
  RunProgram("- < '" + notes + "' 2>/dev/null", status);
  EXPECT_EQ(WEXITSTATUS(status), 2);
}

// Colour only on a terminal (here the pseudo-terminal of util-linux's
// script), and never where NO_COLOR is set; none into a pipe.
TEST(CommandTest, ColourOnlyOnATerminalWithoutNoColor) {
  TempFolder folder;
  const std::string path = folder.Write(
      "pc.log", "\r\nSYSTEM INFORMATION 2.2\r\n\r\nCurrent date and time: 2020.04.24  08:46:30 "
                "\r\n\r\n*** Memory ***\r\nRAM Total: 2048 MB\r\n");
  const std::string program = std::string(DIAGSNAP_TRIAGE_PROGRAM) + " '" + path + "'";
  int status = 0;
  const std::string terminal =
      RunProgram("", status, "env -u NO_COLOR script -qec \"" + program + "\" /dev/null");
  EXPECT_NE(terminal.find("\x1B[1;31mcritical\x1B[0m"), std::string::npos) << terminal;
  for (const std::string& command :
       {"NO_COLOR=1 script -qec \"" + program + "\" /dev/null", "env -u NO_COLOR " + program}) {
    const std::string plain = RunProgram("", status, command);
    EXPECT_NE(plain.find(": critical: report.cut: "), std::string::npos) << command;
    EXPECT_EQ(plain.find('\x1B'), std::string::npos) << command;
  }
}

TEST(CommandTest, ExitCodesAsLintersUseThem) {
  TempFolder folder;
  const std::string head =
      "\r\nSYSTEM INFORMATION 2.2\r\n\r\nCurrent date and time: 2020.04.24  08:46:30 \r\n";
  // Only a warning: 0. A critical finding (a cut report): 1.
  const std::string quiet = folder.Write("quiet.log", head + "\r\n*** 4D ***\r\n\r\nRUR4D Requirements: 1: ERROR_DX9_PIXELSHADER; \r\n"
      "\r\n==========================================\r\n*** Applications Event Log Information ***\r\n"
      "Current date and time: 2020.04.24  08:46:30 \r\n\r\n\r\n"
      "==========================================\r\n*** Setup Event Log Information ***\r\n"
      "Current date and time: 2020.04.24  08:46:30 \r\n\r\n\r\n"
      "==========================================\r\n*** System Event Log Information ***\r\n"
      "Current date and time: 2020.04.24  08:46:30 \r\n\r\n");
  const CommandRun warning = RunCommand({quiet});
  EXPECT_EQ(warning.exitCode, 0) << warning.out;
  EXPECT_NE(warning.out.find(quiet + ":8: warning: 4d.requirements: "), std::string::npos)
      << warning.out;
  const std::string cut = folder.Write("cut.log", head + "\r\n*** Memory ***\r\nRAM To");
  EXPECT_EQ(RunCommand({quiet, cut}).exitCode, 1);
  EXPECT_EQ(RunCommand({quiet, cut, folder.Path("missing.log")}).exitCode, 2);
}

}  // namespace
}  // namespace triage_test

// The triage program as a command: --help, --version, the standard input,
// the exit codes linters use.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "config/program.h"
#include "machines/gathered_report.h"
#include "machines/scanner_pc.h"
#include "triage/run_command.h"
#include "triage/temp_folder.h"

namespace triage_test {
namespace {

// Every option a support engineer can give, each with what it does: the
// fleet's as much as the single report's.
TEST(CommandTest, HelpExplainsEveryOption) {
  const CommandRun help = RunCommand({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(help.err, "");
  EXPECT_EQ(help.out.rfind("usage: diagsnap-triage", 0), 0u) << help.out;
  std::vector<std::string> lines;
  std::istringstream in(help.out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  for (const char* option : {"--json", "--no-sections", "--codepage CP", "--diff",
                             "--redact OUT_DIR", "--redact-map FILE", "--keep-product-logs",
                             "--summary", "--store STORE", "--migrate", "--history PC", "--html OUT.html",
                             "--help", "--version"}) {
    // "  --option VALUE   what it does", the explanation perhaps on the next line.
    const std::string head = std::string("  ") + option;
    const auto line = std::find_if(lines.begin(), lines.end(), [&](const std::string& text) {
      return text.rfind(head, 0) == 0 &&
             (text.size() == head.size() || text[head.size()] == ' ' || text[head.size()] == ',');
    });
    ASSERT_NE(line, lines.end()) << option << "\n" << help.out;
    std::string explanation = line->substr(head.size());
    if (explanation.find_first_not_of(' ') == std::string::npos && line + 1 != lines.end())
      explanation = *(line + 1);
    EXPECT_GE(std::count(explanation.begin(), explanation.end(), ' '), 1) << option;
    EXPECT_NE(explanation.find_first_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos)
        << option;
  }
  for (const char* part : {"NO_COLOR", "Exit status", "standard input", "FOLDER"})
    EXPECT_NE(help.out.find(part), std::string::npos) << part;
  // Readable in an 80-column console.
  for (const std::string& line : lines) EXPECT_LE(line.size(), 79u) << line;
  // Asked for with other options, or with an error beside it, the help is
  // what is given.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"-h"}, {"--summary", "--help"}, {"--verbose", "--help"}}) {
    const CommandRun run = RunCommand(args);
    EXPECT_EQ(run.exitCode, 0) << testing::PrintToString(args);
    EXPECT_EQ(run.out, help.out) << testing::PrintToString(args);
  }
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
// script), and never where NO_COLOR is set; none into a pipe. The same
// whether the report is named, read from the standard input or found in a
// folder.
TEST(CommandTest, ColourOnlyOnATerminalWithoutNoColor) {
  TempFolder folder;
  std::filesystem::create_directory(folder.Path("ward"));
  const std::string path = folder.Write(
      "ward/pc.log", "\r\nSYSTEM INFORMATION 2.2\r\n\r\nCurrent date and time: 2020.04.24  08:46:30 "
                     "\r\n\r\n*** Memory ***\r\nRAM Total: 2048 MB\r\n");
  const std::string program = std::string(DIAGSNAP_TRIAGE_PROGRAM) + " ";
  for (const std::string& input :
       {"'" + path + "'", "- < '" + path + "'", "'" + folder.Path("ward") + "'"}) {
    int status = 0;
    const std::string terminal = RunProgram(
        "", status, "env -u NO_COLOR script -qec \"" + program + input + "\" /dev/null");
    EXPECT_NE(terminal.find("\x1B[1;31mcritical\x1B[0m"), std::string::npos) << input << terminal;
    for (const std::string& command : {"NO_COLOR=1 script -qec \"" + program + input + "\" /dev/null",
                                       "env -u NO_COLOR " + program + input}) {
      const std::string plain = RunProgram("", status, command);
      EXPECT_NE(plain.find(": critical: report.cut: "), std::string::npos) << command << plain;
      EXPECT_EQ(plain.find('\x1B'), std::string::npos) << command;
    }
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

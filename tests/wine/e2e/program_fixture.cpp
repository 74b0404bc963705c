#include "program_fixture.h"

#include "e2e_paths.h"

namespace e2e {

void ProgramTest::SetUp() {
  session_.CopyIn(kDiagsnapExe, kProgramPath);
  session_.MakeFolder(kWorkFolder);
}

std::vector<std::string> ProgramTest::ProgramArguments(bool quit) const {
  std::vector<std::string> args = {kProgramPath, "support@example.com", "Lumora II"};
  if (quit) args.push_back("-quit");
  return args;
}

CommandResult ProgramTest::RunToEnd(const std::string& hostCwd) {
  return RunToEnd(hostCwd, kProgramPath);
}

CommandResult ProgramTest::RunToEnd(const std::string& hostCwd, const std::string& programWord) {
  std::vector<std::string> args = ProgramArguments(true);
  args[0] = programWord;
  return RunCommandLine(args, hostCwd.empty() ? session_.HostPath(kWorkFolder) : hostCwd);
}

CommandResult ProgramTest::RunWithArguments(const std::vector<std::string>& arguments) {
  std::vector<std::string> args = {kProgramPath};
  args.insert(args.end(), arguments.begin(), arguments.end());
  return RunCommandLine(args, session_.HostPath(kWorkFolder));
}

CommandResult ProgramTest::RunCommandLine(const std::vector<std::string>& args,
                                          const std::string& hostCwd) {
  CommandResult result = session_.Wine(args, hostCwd, kGatheringTimeout);
  EXPECT_TRUE(result.finished) << "diagsnap.exe did not end by itself within "
                               << kGatheringTimeout.count() << " s";
  EXPECT_EQ(result.exitCode, 0) << result.output;
  // The failure handler ends the program with 0 too, after opening the log.
  EXPECT_FALSE(session_.HasProcess("notepad.exe")) << "the program failed and opened Notepad";
  return result;
}

std::string ProgramTest::InstallStandin(const std::string& name,
                                        const std::string& windowsFolder) {
  const std::string path = windowsFolder + "\\" + name;
  session_.CopyIn(std::string(kStandinsFolder) + "/" + name, path);
  return path;
}

std::string ProgramTest::Log() const { return session_.ReadFile(kLogPath).value_or(""); }

}  // namespace e2e

#include "program_fixture.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "e2e_paths.h"

namespace e2e {
namespace {

std::string HostFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("missing " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

void ProgramTest::SetUp() {
  session_.WriteFile(kProgramPath, HostFile(kDiagsnapExe));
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
  const std::string cwd = hostCwd.empty() ? session_.HostPath(kWorkFolder) : hostCwd;
  std::vector<std::string> args = ProgramArguments(true);
  args[0] = programWord;
  CommandResult result = session_.Wine(args, cwd, kGatheringTimeout);
  EXPECT_TRUE(result.finished) << "diagsnap.exe did not end within "
                               << kGatheringTimeout.count() << " s";
  EXPECT_EQ(result.exitCode, 0) << result.output;
  // The failure handler ends the program with 0 too, after opening the log.
  EXPECT_FALSE(session_.HasProcess("notepad.exe")) << "the program failed and opened Notepad";
  return result;
}

std::string ProgramTest::InstallStandin(const std::string& name,
                                        const std::string& windowsFolder) {
  const std::string path = windowsFolder + "\\" + name;
  session_.WriteFile(path, HostFile(std::string(kStandinsFolder) + "/" + name));
  return path;
}

std::string ProgramTest::Log() const { return session_.ReadFile(kLogPath).value_or(""); }

}  // namespace e2e

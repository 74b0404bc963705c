// A fresh prefix with diagsnap.exe installed in a folder of its own; the
// tests start it from another working directory.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "wine_session.h"

namespace e2e {

inline constexpr char kProgramFolder[] = "C:\\KORAVEL\\Service Tools";
inline constexpr char kProgramPath[] = "C:\\KORAVEL\\Service Tools\\diagsnap.exe";
inline constexpr char kWorkFolder[] = "C:\\users\\Public\\support";
inline constexpr char kLogPath[] = "C:\\users\\Public\\support\\diagsnap.log";
// A whole gathering under Wine takes seconds; past this it hangs.
inline constexpr std::chrono::seconds kGatheringTimeout{180};

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override;

  // diagsnap.exe with a recipient, a subject and "-quit", from `hostCwd`
  // (the work folder when empty), to its end.
  CommandResult RunToEnd(const std::string& hostCwd = std::string());
  // The same with the program named as `programWord` (a bare name, say).
  CommandResult RunToEnd(const std::string& hostCwd, const std::string& programWord);
  // diagsnap.exe with these arguments from the work folder, which must end
  // it by themselves.
  CommandResult RunWithArguments(const std::vector<std::string>& arguments);
  // Copies a stand-in program into the prefix; returns its Windows path.
  std::string InstallStandin(const std::string& name, const std::string& windowsFolder);
  std::string Log() const;

  std::vector<std::string> ProgramArguments(bool quit) const;

  WineSession session_;

 private:
  CommandResult RunCommandLine(const std::vector<std::string>& args, const std::string& hostCwd);
};

}  // namespace e2e

#include "app/report_file.h"

#include "config/program.h"
#include "platform/files.h"

namespace app {

bool WriteReportFile(const std::string& text, const std::string& path) {
  try {
    return platform::GetFiles().WriteAll(path, std::string(text.c_str()));
  } catch (...) {
    return false;
  }
}

namespace {
// At most 259 characters of the working directory.
constexpr uint32_t kLogDirectoryBuffer = 260;
}  // namespace

std::string LogFilePath() {
  const std::string directory = platform::GetFiles().CurrentDirectory(kLogDirectoryBuffer);
  // Without its directory the path would name the drive's root.
  if (directory.empty()) return std::string();
  return directory + "\\" + config::kLogFileName;
}

}  // namespace app

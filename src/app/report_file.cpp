#include "app/report_file.h"

#include "config/program.h"
#include "platform/files.h"

namespace app {

bool WriteReportFile(const std::string& text, const std::string& path) {
  try {
    // The report is joined from C strings and holds no NUL: it goes as it is,
    // without a copy.
    const size_t nul = text.find('\0');
    if (nul == std::string::npos) return platform::GetFiles().WriteAll(path, text);
    return platform::GetFiles().WriteAll(path, text.substr(0, nul));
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

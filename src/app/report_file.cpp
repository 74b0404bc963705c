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

std::string LogFilePath() {
  return platform::GetFiles().CurrentDirectory() + "\\" + config::kLogFileName;
}

}  // namespace app

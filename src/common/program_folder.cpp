#include "common/program_folder.h"

#include "platform/process.h"

namespace common {

std::string ProgramFolder(const std::string& programPath) {
  const size_t slash = programPath.find_last_of("\\/");
  if (slash == std::string::npos) {
    const bool drive = programPath.size() >= 2 && programPath[1] == ':';
    return drive ? programPath.substr(0, 2) : std::string();
  }
  return programPath.substr(0, slash + 1);
}

std::string OwnProgramFolder() {
  return ProgramFolder(platform::GetProcess().ModulePath().value_or(""));
}

}  // namespace common

#include "sections/directories/directories_section.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/files.h"
#include "platform/process.h"
#include "platform/shell_folders.h"

namespace sections::directories {

namespace {
constexpr uint32_t kWorkingDirectoryBuffer = 511;
}  // namespace

std::string SpecialFolderLine(const std::string& label, int csidl) {
  const std::optional<std::string> path = platform::GetShellFolders().SpecialFolderPath(csidl);
  if (!path) return std::string();
  return label + " directory = \r\n  " + *path + "\r\n";
}

std::string Section() {
  const std::vector<std::string> words = platform::GetProcess().CommandLineWords();
  const std::string exePath = words.empty() ? std::string() : words.front();
  return "*** Directories ***\r\n" + SpecialFolderLine("OS", platform::kCsidlWindows) +
         SpecialFolderLine("System", platform::kCsidlSystem) + "Program exe path = \r\n" +
         exePath + "\r\n" + "Working directory = \r\n" +
         platform::GetFiles().CurrentDirectory(kWorkingDirectoryBuffer).value_or("") + "\r\n";
}

}  // namespace sections::directories

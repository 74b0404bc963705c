#include <windows.h>
#include <shlobj.h>

#include "platform/shell_folders.h"

namespace platform {
namespace {

class WinShellFolders : public ShellFolders {
 public:
  std::optional<std::string> SpecialFolderPath(int csidl) override {
    char path[512] = {};
    if (!::SHGetSpecialFolderPathA(nullptr, path, csidl, FALSE)) return std::nullopt;
    path[sizeof path - 1] = '\0';
    return std::string(path);
  }
};

}  // namespace

ShellFolders& GetShellFolders() {
  static WinShellFolders folders;
  return folders;
}

}  // namespace platform

#include <windows.h>

#include "platform/temp_folder.h"

namespace platform {
namespace {

class WinTempFolder : public TempFolder {
 public:
  std::optional<std::string> Path() override {
    char buffer[MAX_PATH + 1] = {};
    const DWORD length = ::GetTempPathA(MAX_PATH, buffer);
    // A path that does not fit is answered with the size it needs; a failed
    // call with 0.
    if (length == 0 || length > MAX_PATH) return std::nullopt;
    return std::string(buffer, length);
  }

  FolderCreation CreateFolder(const std::string& path) override {
    if (::CreateDirectoryA(path.c_str(), nullptr)) return FolderCreation::kCreated;
    return ::GetLastError() == ERROR_ALREADY_EXISTS ? FolderCreation::kAlreadyExists
                                                    : FolderCreation::kFailed;
  }

  std::optional<std::string> MakeFileName(const std::string& folder,
                                          const std::string& prefix) override {
    char name[MAX_PATH + 1] = {};
    if (::GetTempFileNameA(folder.c_str(), prefix.c_str(), 0, name) == 0) return std::nullopt;
    return std::string(name);
  }
};

}  // namespace

TempFolder& GetTempFolder() {
  static WinTempFolder folder;
  return folder;
}

}  // namespace platform

#include <windows.h>

#include "platform/temp_folder.h"
#include "platform/win/last_error.h"

namespace platform {
namespace {

class WinTempFolder : public TempFolder {
 public:
  Result<std::string> Path() override {
    char buffer[MAX_PATH + 1] = {};
    const DWORD length = ::GetTempPathA(MAX_PATH, buffer);
    // A path that does not fit is answered with the size it needs; a failed
    // call with 0.
    if (length == 0) return Result<std::string>::Fail(win::LastError());
    if (length > MAX_PATH) return Result<std::string>::Fail(kErrorInsufficientBuffer);
    return Result<std::string>::Ok(std::string(buffer, length));
  }

  Status CreateFolder(const std::string& path) override {
    if (::CreateDirectoryA(path.c_str(), nullptr)) return Status::Ok();
    return Status::Fail(win::LastError());
  }

  Result<std::string> MakeFileName(const std::string& folder,
                                   const std::string& prefix) override {
    char name[MAX_PATH + 1] = {};
    if (::GetTempFileNameA(folder.c_str(), prefix.c_str(), 0, name) == 0) {
      return Result<std::string>::Fail(win::LastError());
    }
    return Result<std::string>::Ok(std::string(name));
  }
};

}  // namespace

TempFolder& GetTempFolder() {
  static WinTempFolder folder;
  return folder;
}

}  // namespace platform

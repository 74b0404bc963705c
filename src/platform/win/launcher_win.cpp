#include <windows.h>

#include <shellapi.h>

#include "platform/launcher.h"

namespace platform {
namespace {

class WinLauncher : public Launcher {
 public:
  void Start(const std::string& file, const std::string& parameters) override {
    ::ShellExecuteA(nullptr, nullptr, file.c_str(), parameters.c_str(), nullptr, SW_SHOWNORMAL);
  }
};

}  // namespace

Launcher& GetLauncher() {
  static WinLauncher launcher;
  return launcher;
}

}  // namespace platform

#include <windows.h>

#include <cstdlib>
#include <vector>

#include "platform/process.h"

namespace platform {
namespace {

class WinProcess : public Process {
 public:
  std::vector<std::string> CommandLineWords() override {
    std::vector<std::string> words;
    for (int i = 0; i < __argc && __argv; ++i) words.emplace_back(__argv[i] ? __argv[i] : "");
    return words;
  }

  std::string ModulePath() override {
    std::vector<char> buffer(MAX_PATH);
    for (;;) {
      const DWORD length =
          ::GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
      if (length == 0) return std::string();
      if (length < buffer.size()) return std::string(buffer.data(), length);
      buffer.resize(buffer.size() * 2);
    }
  }
};

}  // namespace

Process& GetProcess() {
  static WinProcess process;
  return process;
}

}  // namespace platform

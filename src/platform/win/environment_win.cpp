#include <windows.h>

#include <vector>

#include "platform/environment.h"

namespace platform {
namespace {

class WinEnvironment : public Environment {
 public:
  Result<std::string> Expand(const std::string& text) override {
    std::vector<char> buffer(MAX_PATH);
    // The call names the size it needs, its NUL included.
    for (int attempt = 0; attempt < 4; ++attempt) {
      const DWORD needed = ::ExpandEnvironmentStringsA(text.c_str(), buffer.data(),
                                                       static_cast<DWORD>(buffer.size()));
      if (needed == 0) return Result<std::string>::Fail(::GetLastError());
      if (needed <= buffer.size()) return Result<std::string>::Ok(std::string(buffer.data()));
      buffer.resize(needed);
    }
    return Result<std::string>::Fail(ERROR_INSUFFICIENT_BUFFER);
  }
};

}  // namespace

Environment& GetEnvironment() {
  static WinEnvironment environment;
  return environment;
}

}  // namespace platform

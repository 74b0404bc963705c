#include <windows.h>

#include <vector>

#include "platform/environment.h"

namespace platform {
namespace {

constexpr DWORD kInitialCharacters = 257;
constexpr DWORD kMostCharacters = 32768;  // the largest expansion the call gives

class WinEnvironment : public Environment {
 public:
  Result<std::string> ExpandStrings(const std::string& text) override {
    DWORD capacity = kInitialCharacters;
    for (;;) {
      std::vector<char> buffer(capacity);
      const DWORD needed = ::ExpandEnvironmentStringsA(text.c_str(), buffer.data(), capacity);
      if (needed == 0) return Result<std::string>::Fail(::GetLastError());
      // The count includes the terminating NUL.
      if (needed <= capacity) return Result<std::string>::Ok(std::string(buffer.data()));
      if (needed > kMostCharacters) return Result<std::string>::Fail(ERROR_INSUFFICIENT_BUFFER);
      capacity = needed;
    }
  }
};

}  // namespace

Environment& GetEnvironment() {
  static WinEnvironment environment;
  return environment;
}

}  // namespace platform

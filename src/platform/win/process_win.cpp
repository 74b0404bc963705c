#include <windows.h>

#include <cstdlib>
#include <vector>

#include "platform/process.h"
#include "platform/win/grow_and_retry.h"
#include "platform/win/last_error.h"

namespace platform {
namespace {

// Tenfold from MAX_PATH, the last step holds the longest path Windows knows
// (32,767 characters).
constexpr size_t kPathBound = MAX_PATH * 1000;

class WinProcess : public Process {
 public:
  std::vector<std::string> CommandLineWords() override {
    std::vector<std::string> words;
    for (int i = 0; i < __argc && __argv; ++i) words.emplace_back(__argv[i] ? __argv[i] : "");
    return words;
  }

  Result<std::string> ModulePath() override {
    std::vector<char> buffer;
    DWORD length = 0;
    // A path that fills the buffer was cut short; the call names no size.
    const Sized<Done> last =
        win::GrowAndRetry(MAX_PATH, win::Growth::kTenfold, kPathBound, [&](size_t capacity) {
          buffer.resize(capacity);
          length = ::GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(capacity));
          if (length == 0) return Sized<Done>::Fail(win::LastError(), 0);
          if (length >= capacity) return Sized<Done>::Fail(kErrorInsufficientBuffer, 0);
          return Sized<Done>::Ok({}, 0);
        });
    if (!last) return Result<std::string>::Fail(last.error());
    return Result<std::string>::Ok(std::string(buffer.data(), length));
  }
};

}  // namespace

Process& GetProcess() {
  static WinProcess process;
  return process;
}

}  // namespace platform

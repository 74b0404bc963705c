#include <windows.h>
#include <userenv.h>

#include <cwchar>
#include <vector>

#include "platform/environment.h"
#include "platform/win/grow_and_retry.h"
#include "platform/win/last_error.h"

namespace platform {
namespace {

constexpr DWORD kInitialCharacters = 257;

class WinEnvironment : public Environment {
 public:
  Result<std::string> ExpandStrings(const std::string& text) override {
    std::vector<char> buffer;
    const Sized<Done> last = win::GrowAndRetry(
        kInitialCharacters, win::Growth::kReportedSize, kMostExpandedNarrowCharacters + 1,
        [&](size_t capacity) {
          buffer.assign(capacity, '\0');
          const DWORD needed = ::ExpandEnvironmentStringsA(text.c_str(), buffer.data(),
                                                           static_cast<DWORD>(capacity));
          if (needed == 0) return Sized<Done>::Fail(win::LastError(), 0);
          // The count includes the terminating NUL, but the ANSI form may need
          // a character more than it counts and then leave the NUL out: only a
          // count below the room is taken, else it asks again with one more.
          if (needed >= capacity) {
            return Sized<Done>::Fail(kErrorInsufficientBuffer, size_t{needed} + 1);
          }
          return Sized<Done>::Ok({}, 0);
        });
    if (!last) return Result<std::string>::Fail(last.error());
    buffer.back() = '\0';
    return Result<std::string>::Ok(std::string(buffer.data()));
  }

  Result<std::u16string> ExpandForUser(const std::u16string& text) override {
    if (text.empty()) return Result<std::u16string>::Ok(std::u16string());
    std::vector<wchar_t> buffer;
    const Sized<Done> last = win::GrowAndRetry(
        text.size() * 2, win::Growth::kTenfold, kMostExpandedCharacters, [&](size_t capacity) {
          buffer.assign(capacity, L'\0');
          if (!::ExpandEnvironmentStringsForUserW(nullptr,
                                                  reinterpret_cast<const wchar_t*>(text.c_str()),
                                                  buffer.data(), static_cast<DWORD>(capacity))) {
            return Sized<Done>::Fail(win::LastError(), 0);
          }
          // Some implementations report success for a cut text that fills
          // the buffer: a full buffer asks again with more room.
          buffer.back() = L'\0';
          if (std::wcslen(buffer.data()) + 1 >= capacity) {
            return Sized<Done>::Fail(kErrorInsufficientBuffer, 0);
          }
          return Sized<Done>::Ok({}, 0);
        });
    if (!last) return Result<std::u16string>::Fail(last.error());
    const auto* expanded = reinterpret_cast<const char16_t*>(buffer.data());
    return Result<std::u16string>::Ok(std::u16string(expanded));
  }
};

}  // namespace

Environment& GetEnvironment() {
  static WinEnvironment environment;
  return environment;
}

}  // namespace platform

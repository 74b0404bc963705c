#include <windows.h>

#include "platform/libraries.h"
#include "platform/win/last_error.h"
#include "platform/wow64_redirection.h"

namespace platform {
namespace {

using DisableFunction = BOOL WINAPI(PVOID*);
using RevertFunction = BOOL WINAPI(PVOID);

class WinRedirectionOff : public RedirectionOff {
 public:
  WinRedirectionOff(std::unique_ptr<Library> kernel, RevertFunction* revert, PVOID oldValue)
      : kernel_(std::move(kernel)), revert_(revert), oldValue_(oldValue) {}
  ~WinRedirectionOff() override { revert_(oldValue_); }

 private:
  std::unique_ptr<Library> kernel_;  // holds the functions in place
  RevertFunction* revert_;
  PVOID oldValue_;
};

class WinWow64Redirection : public Wow64Redirection {
 public:
  Result<std::unique_ptr<RedirectionOff>> TurnOff() override {
    using Off = Result<std::unique_ptr<RedirectionOff>>;
    Result<std::unique_ptr<Library>> kernel = GetLibraries().LoadFromSystemFolder("kernel32.dll");
    if (!kernel) return Off::Fail(kernel.error());
    const Result<DisableFunction*> disable =
        EntryPoint<DisableFunction>(**kernel, "Wow64DisableWow64FsRedirection");
    if (!disable) return Off::Fail(disable.error());
    const Result<RevertFunction*> revert =
        EntryPoint<RevertFunction>(**kernel, "Wow64RevertWow64FsRedirection");
    if (!revert) return Off::Fail(revert.error());
    PVOID oldValue = nullptr;
    if (!(*disable)(&oldValue)) return Off::Fail(win::LastError());
    return Off::Ok(std::make_unique<WinRedirectionOff>(std::move(*kernel), *revert, oldValue));
  }
};

}  // namespace

Wow64Redirection& GetWow64Redirection() {
  static WinWow64Redirection redirection;
  return redirection;
}

}  // namespace platform

#include <windows.h>
#include <lm.h>

#include <vector>

#include "platform/accounts.h"
#include "platform/win/last_error.h"
#include "platform/win/scoped_handle.h"

namespace platform {
namespace {

constexpr DWORD kUserNameCapacity = 32767;
constexpr int kWideNameCapacity = 200;
// TokenElevationType, named here for headers that predate it.
constexpr int kTokenElevationTypeClass = 18;

class WinAccounts : public Accounts {
 public:
  Result<std::string> UserName() override {
    std::vector<char> name(kUserNameCapacity + 1, '\0');
    DWORD size = kUserNameCapacity;
    if (!::GetUserNameA(name.data(), &size)) return Result<std::string>::Fail(win::LastError());
    return Result<std::string>::Ok(std::string(name.data()));
  }

  Result<uint32_t> LocalUserPrivilege(const std::string& userName) override {
    wchar_t wideName[kWideNameCapacity] = {};
    if (::MultiByteToWideChar(CP_ACP, 0, userName.c_str(), -1, wideName, kWideNameCapacity) == 0)
      return Result<uint32_t>::Fail(win::LastError());
    LPBYTE record = nullptr;
    const NET_API_STATUS status = ::NetUserGetInfo(nullptr, wideName, 11, &record);
    win::ScopedNetApiBuffer owner(record);
    if (status != NERR_Success) return Result<uint32_t>::Fail(status);
    if (!owner.IsValid()) return Result<uint32_t>::Fail(ERROR_INVALID_DATA);
    return Result<uint32_t>::Ok(reinterpret_cast<const USER_INFO_11*>(owner.Get())->usri11_priv);
  }

  Result<uint32_t> TokenElevationType() override {
    HANDLE token = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token))
      return Result<uint32_t>::Fail(win::LastError());
    win::ScopedHandle owner(token);
    DWORD type = 0;
    DWORD returned = 0;
    if (!::GetTokenInformation(owner.Get(),
                               static_cast<TOKEN_INFORMATION_CLASS>(kTokenElevationTypeClass),
                               &type, sizeof type, &returned))
      return Result<uint32_t>::Fail(win::LastError());
    return Result<uint32_t>::Ok(type);
  }
};

}  // namespace

Accounts& GetAccounts() {
  static WinAccounts accounts;
  return accounts;
}

}  // namespace platform

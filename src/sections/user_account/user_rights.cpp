#include "sections/user_account/user_rights.h"

#include <string>

#include "platform/accounts.h"
#include "platform/os_version.h"

namespace sections::user_account {

namespace {
constexpr uint32_t kPlatformNt = 2;
}  // namespace

int GetPrivilegeLevel() {
  platform::Accounts& accounts = platform::GetAccounts();
  const platform::Result<std::string> name = accounts.UserName();
  if (!name) return kPrivilegeUnknown;
  const platform::Result<uint32_t> privilege = accounts.LocalUserPrivilege(*name);
  if (!privilege || *privilege > kPrivilegeAdministrator) return kPrivilegeUnknown;
  return static_cast<int>(*privilege);
}

int GetElevationType() {
  const platform::Result<uint32_t> type = platform::GetAccounts().TokenElevationType();
  if (!type || *type < kElevationDefault || *type > kElevationLimited) return kElevationUnknown;
  return static_cast<int>(*type);
}

bool IsVistaOrLater() {
  const platform::Result<platform::OsVersionInfo> version =
      platform::GetOsVersion().GetVersionBasic();
  return version && version->platformId == kPlatformNt && version->major >= 6;
}

}  // namespace sections::user_account

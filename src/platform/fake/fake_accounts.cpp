#include "platform/fake/fake_accounts.h"

#include <algorithm>
#include <cctype>

#include "platform/fake/fake_names.h"
#include "platform/fake/fake_reset.h"
#include "platform/fake/fault_point.h"
#include "platform/win32_errors.h"

namespace fake {
namespace {

// What GetTokenInformation gives before Windows Vista, which knows no
// elevation.

const ResetRegistration kReset([] { Accounts() = FakeAccounts(); });

}  // namespace

void FakeAccounts::AddLocalUser(const std::string& name, uint32_t privilege) {
  privileges_[LowerCase(name)] = privilege;
}

platform::Result<std::string> FakeAccounts::UserName() {
  if (CallFails("accounts.UserName"))
    return platform::Result<std::string>::Fail(platform::kErrorAccessDenied);
  if (!userName) return platform::Result<std::string>::Fail(platform::kErrorNoSuchLogonSession);
  return platform::Result<std::string>::Ok(*userName);
}

platform::Result<uint32_t> FakeAccounts::LocalUserPrivilege(const std::string& name) {
  lookups.push_back(name);
  if (CallFails("accounts.LocalUserPrivilege"))
    return platform::Result<uint32_t>::Fail(platform::kErrorAccessDenied);
  const auto found = privileges_.find(LowerCase(name));
  if (found == privileges_.end()) return platform::Result<uint32_t>::Fail(platform::kNerrUserNotFound);
  return platform::Result<uint32_t>::Ok(found->second);
}

platform::Result<uint32_t> FakeAccounts::TokenElevationType() {
  if (CallFails("accounts.TokenElevationType"))
    return platform::Result<uint32_t>::Fail(platform::kErrorAccessDenied);
  if (!elevationType) return platform::Result<uint32_t>::Fail(platform::kErrorInvalidParameter);
  return platform::Result<uint32_t>::Ok(*elevationType);
}

FakeAccounts& Accounts() {
  static FakeAccounts accounts;
  return accounts;
}

}  // namespace fake

platform::Accounts& platform::GetAccounts() { return fake::Accounts(); }

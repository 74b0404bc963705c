#include "platform/fake/fake_accounts.h"

#include <algorithm>
#include <cctype>

#include "platform/fake/fake_names.h"
#include "platform/fake/fake_reset.h"

namespace fake {
namespace {

const ResetRegistration kReset([] { Accounts() = FakeAccounts(); });

}  // namespace

void FakeAccounts::AddLocalUser(const std::string& name, uint32_t privilege) {
  privileges_[LowerCase(name)] = privilege;
}

std::optional<uint32_t> FakeAccounts::LocalUserPrivilege(const std::string& name) {
  lookups.push_back(name);
  const auto found = privileges_.find(LowerCase(name));
  if (found == privileges_.end()) return std::nullopt;
  return found->second;
}

FakeAccounts& Accounts() {
  static FakeAccounts accounts;
  return accounts;
}

}  // namespace fake

platform::Accounts& platform::GetAccounts() { return fake::Accounts(); }

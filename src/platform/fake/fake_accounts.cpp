#include "platform/fake/fake_accounts.h"

#include <algorithm>
#include <cctype>

#include "platform/fake/fake_reset.h"

namespace fake {
namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

const ResetRegistration kReset([] { Accounts() = FakeAccounts(); });

}  // namespace

void FakeAccounts::AddLocalUser(const std::string& name, uint32_t privilege) {
  privileges_[Lower(name)] = privilege;
}

std::optional<uint32_t> FakeAccounts::LocalUserPrivilege(const std::string& name) {
  lookups.push_back(name);
  const auto found = privileges_.find(Lower(name));
  if (found == privileges_.end()) return std::nullopt;
  return found->second;
}

FakeAccounts& Accounts() {
  static FakeAccounts accounts;
  return accounts;
}

}  // namespace fake

platform::Accounts& platform::GetAccounts() { return fake::Accounts(); }

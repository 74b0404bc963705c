// The user and token a test gives its machine. Account names compare without
// regard to case, as Windows compares them.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/accounts.h"

namespace fake {

class FakeAccounts : public platform::Accounts {
 public:
  // An account NetUserGetInfo finds on this computer.
  void AddLocalUser(const std::string& name, uint32_t privilege);

  std::optional<std::string> UserName() override { return userName; }
  std::optional<uint32_t> LocalUserPrivilege(const std::string& name) override;
  std::optional<uint32_t> TokenElevationType() override { return elevationType; }

  std::optional<std::string> userName = "tech";
  std::optional<uint32_t> elevationType;
  // Every name looked up, in call order.
  std::vector<std::string> lookups;

 private:
  std::map<std::string, uint32_t> privileges_;  // by lower-cased name
};

FakeAccounts& Accounts();

}  // namespace fake

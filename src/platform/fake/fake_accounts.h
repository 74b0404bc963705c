// The user and token a test gives its machine. Account names compare without
// regard to case, as Windows compares them.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/accounts.h"

namespace fake {

class FakeAccounts : public platform::Accounts {
 public:
  // An account NetUserGetInfo finds on this computer.
  void AddLocalUser(const std::string& name, uint32_t privilege);

  // Each call fails with a code of its own when its field below is empty.
  platform::Result<std::string> UserName() override;
  // NERR_UserNotFound for an account the test did not add.
  platform::Result<uint32_t> LocalUserPrivilege(const std::string& name) override;
  platform::Result<uint32_t> TokenElevationType() override;

  std::optional<std::string> userName = "tech";
  std::optional<uint32_t> elevationType;
  // Every name looked up, in call order.
  std::vector<std::string> lookups;

 private:
  std::map<std::string, uint32_t> privileges_;  // by lower-cased name
};

FakeAccounts& Accounts();

}  // namespace fake

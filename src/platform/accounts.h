// The logged-on user and the process token: GetUserNameA, NetUserGetInfo,
// NetApiBufferFree, OpenProcessToken, GetTokenInformation, CloseHandle.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// The privilege field of a user account record.
constexpr uint32_t kUserPrivilegeGuest = 0;
constexpr uint32_t kUserPrivilegeUser = 1;
constexpr uint32_t kUserPrivilegeAdministrator = 2;

class Accounts {
 public:
  virtual ~Accounts() = default;
  // GetUserNameA into a buffer of 32,767 characters; nothing when it fails.
  virtual std::optional<std::string> UserName() = 0;
  // NetUserGetInfo at level 11 on this computer for `userName`, converted to
  // UTF-16 of at most 200 characters: the record's privilege field; nothing
  // when the name does not convert or the lookup fails.
  virtual std::optional<uint32_t> LocalUserPrivilege(const std::string& userName) = 0;
  // The elevation type of this process's token (1 default, 2 full,
  // 3 limited); nothing when the token cannot be opened for query or the
  // query fails, as before Windows Vista.
  virtual std::optional<uint32_t> TokenElevationType() = 0;
};

Accounts& GetAccounts();

}  // namespace platform

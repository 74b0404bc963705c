// The logged-on user and the process token: GetUserNameA, NetUserGetInfo,
// NetApiBufferFree, OpenProcessToken, GetTokenInformation, CloseHandle.
#pragma once

#include <cstdint>
#include <string>

#include "platform/result.h"

namespace platform {

// The privilege field of a user account record.
constexpr uint32_t kUserPrivilegeGuest = 0;
constexpr uint32_t kUserPrivilegeUser = 1;
constexpr uint32_t kUserPrivilegeAdministrator = 2;

// NetUserGetInfo's result for an account that does not exist.
constexpr uint32_t kNerrUserNotFound = 2221;  // NERR_UserNotFound

class Accounts {
 public:
  virtual ~Accounts() = default;
  // GetUserNameA into a buffer of 32,767 characters; its error when it fails.
  virtual Result<std::string> UserName() = 0;
  // NetUserGetInfo at level 11 on this computer for `userName`, converted to
  // UTF-16 of at most 200 characters: the record's privilege field; the
  // conversion's error when the name does not convert, NetUserGetInfo's
  // status when the lookup fails.
  virtual Result<uint32_t> LocalUserPrivilege(const std::string& userName) = 0;
  // The elevation type of this process's token (1 default, 2 full,
  // 3 limited); the error when the token cannot be opened for query or the
  // query fails, as before Windows Vista.
  virtual Result<uint32_t> TokenElevationType() = 0;
};

Accounts& GetAccounts();

}  // namespace platform

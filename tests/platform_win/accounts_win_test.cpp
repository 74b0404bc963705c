// The logged-on user and this process's token.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/accounts.h"

namespace {

TEST(AccountsWinTest, UserNameIsTheLoggedOnUser) {
  char expected[256] = {};
  DWORD size = sizeof expected;
  ASSERT_TRUE(::GetUserNameA(expected, &size));
  const platform::Result<std::string> name = platform::GetAccounts().UserName();
  ASSERT_TRUE(name) << name.error();
  EXPECT_EQ(*name, std::string(expected));
}

TEST(AccountsWinTest, UnknownOrOverlongUserIsNotFound) {
  platform::Accounts& accounts = platform::GetAccounts();
  const platform::Result<uint32_t> unknown =
      accounts.LocalUserPrivilege("no-such-user-of-diagsnap");
  EXPECT_FALSE(unknown);
  EXPECT_NE(unknown.error(), 0u);
  // Longer than the 200 wide characters the lookup takes.
  const platform::Result<uint32_t> overlong = accounts.LocalUserPrivilege(std::string(300, 'u'));
  EXPECT_FALSE(overlong);
  EXPECT_EQ(overlong.error(), static_cast<uint32_t>(ERROR_INSUFFICIENT_BUFFER));
}

TEST(AccountsWinTest, LoggedOnUserHasAPrivilegeLevelWhenFound) {
  platform::Accounts& accounts = platform::GetAccounts();
  const platform::Result<std::string> name = accounts.UserName();
  ASSERT_TRUE(name);
  // Wine's users are not in an account database; a Windows PC's are.
  const platform::Result<uint32_t> privilege = accounts.LocalUserPrivilege(*name);
  if (privilege) {
    EXPECT_LE(*privilege, platform::kUserPrivilegeAdministrator);
  }
}

TEST(AccountsWinTest, TokenElevationTypeIsOneOfTheThree) {
  const platform::Result<uint32_t> type = platform::GetAccounts().TokenElevationType();
  ASSERT_TRUE(type) << type.error();
  EXPECT_GE(*type, 1u);
  EXPECT_LE(*type, 3u);
}

}  // namespace

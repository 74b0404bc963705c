// The logged-on user and this process's token.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/accounts.h"

namespace {

TEST(AccountsWinTest, UserNameIsTheLoggedOnUser) {
  char expected[256] = {};
  DWORD size = sizeof expected;
  ASSERT_TRUE(::GetUserNameA(expected, &size));
  const std::optional<std::string> name = platform::GetAccounts().UserName();
  ASSERT_TRUE(name.has_value());
  EXPECT_EQ(*name, std::string(expected));
}

TEST(AccountsWinTest, UnknownOrOverlongUserIsNotFound) {
  platform::Accounts& accounts = platform::GetAccounts();
  EXPECT_FALSE(accounts.LocalUserPrivilege("no-such-user-of-diagsnap").has_value());
  // Longer than the 200 wide characters the lookup takes.
  EXPECT_FALSE(accounts.LocalUserPrivilege(std::string(300, 'u')).has_value());
}

TEST(AccountsWinTest, LoggedOnUserHasAPrivilegeLevelWhenFound) {
  platform::Accounts& accounts = platform::GetAccounts();
  const std::optional<std::string> name = accounts.UserName();
  ASSERT_TRUE(name.has_value());
  // Wine's users are not in an account database; a Windows PC's are.
  const std::optional<uint32_t> privilege = accounts.LocalUserPrivilege(*name);
  if (privilege) {
    EXPECT_LE(*privilege, platform::kUserPrivilegeAdministrator);
  }
}

TEST(AccountsWinTest, TokenElevationTypeIsOneOfTheThree) {
  const std::optional<uint32_t> type = platform::GetAccounts().TokenElevationType();
  ASSERT_TRUE(type.has_value());
  EXPECT_GE(*type, 1u);
  EXPECT_LE(*type, 3u);
}

}  // namespace

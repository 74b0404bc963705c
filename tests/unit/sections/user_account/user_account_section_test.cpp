#include "sections/user_account/user_account_section.h"

#include "machines/machine_fixture.h"
#include "platform/fake/fake_accounts.h"
#include "platform/fake/fake_os_version.h"
#include "platform/fake/fake_registry.h"
#include "sections/user_account/user_rights.h"

using sections::user_account::GetElevationType;
using sections::user_account::GetPrivilegeLevel;
using sections::user_account::IsVistaOrLater;
using sections::user_account::UacLines;
using sections::user_account::kElevationDefault;
using sections::user_account::kElevationFull;
using sections::user_account::kElevationLimited;
using sections::user_account::kElevationUnknown;
using sections::user_account::kPrivilegeUnknown;

namespace {

using platform::RegistryRoot;

constexpr char kPolicyKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Policies\\System";
constexpr char kOn[] = "UAC: ON\r\n";
constexpr char kOff[] = "UAC: OFF\r\n";
constexpr char kUnknown[] = "UAC: status unknown\r\n";
constexpr char kLevelOk[] = "UAC level: OK\r\n";
constexpr char kTurnOff[] =
    "UAC level: Please turn off Windows UAC or set its value to Never notify.\r\n";
constexpr char kAdministrator[] = "*** User account ***\r\nUser privilegies: Administrator\r\n";
constexpr char kWarning[] =
    "WARNING. Please ensure that is used user account with Administrator privilegies.\r\n";

class UserAccountSectionTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    fake::OsVersion().version.major = 10;
    fake::OsVersion().version.platformId = 2;
  }
  static void User(uint32_t privilege) { fake::Accounts().AddLocalUser("tech", privilege); }
  static void Consent(uint32_t value) {
    fake::Registry().SetDword(RegistryRoot::kLocalMachine, kPolicyKey,
                              "ConsentPromptBehaviorAdmin", value);
  }
};

TEST_F(UserAccountSectionTest, UacDecisionTable) {
  const std::optional<uint32_t> missing;
  const struct {
    int elevationType;
    std::optional<uint32_t> consent;
    std::string lines;
  } cases[] = {
      {kElevationDefault, 0u, kOff},
      {kElevationDefault, 5u, kOff},
      {kElevationDefault, missing, kOff},
      {kElevationFull, 0u, std::string(kOn) + kLevelOk},
      {kElevationLimited, 0u, std::string(kOn) + kLevelOk},
      {kElevationFull, 1u, std::string(kOn) + kTurnOff},
      {kElevationLimited, 5u, std::string(kOn) + kTurnOff},
      {kElevationFull, missing, std::string(kOn) + kTurnOff},
      {kElevationUnknown, 0u, std::string(kUnknown) + kLevelOk},
      {kElevationUnknown, 2u, std::string(kUnknown) + kTurnOff},
      {kElevationUnknown, 0xFFFFFFFFu, std::string(kUnknown) + kTurnOff},
      {kElevationUnknown, missing, std::string(kUnknown) + kTurnOff},
  };
  for (const auto& c : cases)
    EXPECT_EQ(UacLines(c.elevationType, c.consent), c.lines)
        << c.elevationType << " " << c.consent.value_or(99);
}

TEST_F(UserAccountSectionTest, AdministratorOnWindows10WithDefaultUac) {
  User(platform::kUserPrivilegeAdministrator);
  Consent(5);
  fake::Accounts().elevationType = 3;
  EXPECT_EQ(sections::user_account::Section(), std::string(kAdministrator) + kOn + kTurnOff);
  fake::Accounts().elevationType = 2;
  EXPECT_EQ(sections::user_account::Section(), std::string(kAdministrator) + kOn + kTurnOff);
}

TEST_F(UserAccountSectionTest, AdministratorWithNeverNotifyAndFullToken) {
  User(platform::kUserPrivilegeAdministrator);
  Consent(0);
  fake::Accounts().elevationType = 2;
  EXPECT_EQ(sections::user_account::Section(), std::string(kAdministrator) + kOn + kLevelOk);
  EXPECT_EQ(fake::Registry().openKeys, 0);
}

TEST_F(UserAccountSectionTest, BuiltInAdministratorWithDefaultToken) {
  User(platform::kUserPrivilegeAdministrator);
  Consent(5);
  fake::Accounts().elevationType = 1;
  EXPECT_EQ(sections::user_account::Section(), std::string(kAdministrator) + kOff);
}

TEST_F(UserAccountSectionTest, TokenThatCannotBeQueriedGivesUnknownStatus) {
  User(platform::kUserPrivilegeAdministrator);
  fake::Accounts().elevationType.reset();
  EXPECT_EQ(sections::user_account::Section(), std::string(kAdministrator) + kUnknown + kTurnOff);
  fake::Accounts().elevationType = 7;
  EXPECT_EQ(GetElevationType(), kElevationUnknown);
}

TEST_F(UserAccountSectionTest, NonAdministratorsGetTheWarningAndNoUacLines) {
  Consent(0);
  fake::Accounts().elevationType = 3;
  const struct {
    uint32_t privilege;
    const char* line;
  } cases[] = {
      {platform::kUserPrivilegeUser, "User privilegies: User\r\n"},
      {platform::kUserPrivilegeGuest, "User privilegies: Guest\r\n"},
      {9, "User privilegies: unknown\r\n"},
  };
  for (const auto& c : cases) {
    User(c.privilege);
    EXPECT_EQ(sections::user_account::Section(), std::string("*** User account ***\r\n") + c.line + kWarning)
        << c.privilege;
  }
}

TEST_F(UserAccountSectionTest, UserThatCannotBeNamedOrLookedUpIsUnknown) {
  fake::Accounts().elevationType = 2;
  const std::string unknown = std::string("*** User account ***\r\n") +
                              "User privilegies: unknown\r\n" + kWarning;
  // The lookup fails: Wine's user, or a domain account.
  EXPECT_EQ(sections::user_account::Section(), unknown);
  EXPECT_EQ(fake::Accounts().lookups, (std::vector<std::string>{"tech", "tech"}));
  User(platform::kUserPrivilegeAdministrator);
  fake::Accounts().userName.reset();
  EXPECT_EQ(sections::user_account::Section(), unknown);
  EXPECT_EQ(GetPrivilegeLevel(), kPrivilegeUnknown);
}

TEST_F(UserAccountSectionTest, NoUacLinesBeforeVista) {
  User(platform::kUserPrivilegeAdministrator);
  fake::Accounts().elevationType = 2;
  const struct {
    uint32_t platformId;
    uint32_t major;
    bool queryFails;
  } cases[] = {{2, 5, false}, {1, 6, false}, {2, 6, true}};
  for (const auto& c : cases) {
    fake::OsVersion().version.platformId = c.platformId;
    fake::OsVersion().version.major = c.major;
    fake::OsVersion().basicQueryFails = c.queryFails;
    EXPECT_EQ(sections::user_account::Section(), kAdministrator) << c.platformId << " " << c.major;
  }
  fake::OsVersion().basicQueryFails = false;
  fake::OsVersion().version = {};
  fake::OsVersion().version.platformId = 2;
  fake::OsVersion().version.major = 6;
  EXPECT_TRUE(IsVistaOrLater());
}

TEST_F(UserAccountSectionTest, PolicyValuesOfUnexpectedTypesDoNotCountAsNeverNotify) {
  User(platform::kUserPrivilegeAdministrator);
  fake::Accounts().elevationType = 2;
  const struct {
    const char* name;
    uint32_t type;
    std::vector<uint8_t> bytes;
    const char* level;
  } cases[] = {
      {"text 0", platform::kRegSz, {'0', 0}, kTurnOff},
      {"two zero bytes", platform::kRegBinary, {0, 0}, kTurnOff},
      {"empty", platform::kRegDword, {}, kTurnOff},
      {"qword 0", platform::kRegQword, {0, 0, 0, 0, 0, 0, 0, 0}, kTurnOff},
      {"four zero bytes", platform::kRegBinary, {0, 0, 0, 0}, kLevelOk},
  };
  for (const auto& c : cases) {
    fake::Registry().SetValue(RegistryRoot::kLocalMachine, kPolicyKey,
                              "ConsentPromptBehaviorAdmin", c.type, c.bytes);
    EXPECT_EQ(sections::user_account::Section(), std::string(kAdministrator) + kOn + c.level) << c.name;
  }
  EXPECT_EQ(fake::Registry().openKeys, 0);
}

}  // namespace

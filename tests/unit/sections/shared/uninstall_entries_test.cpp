#include "sections/shared/uninstall_entries.h"

#include "sections/installed_software/installed_software.h"
#include "sections/runtime_redistributables/runtime_redistributables.h"
#include "unit/sections/shared/uninstall_fixture.h"

using sections::shared::ForEachUninstallEntry;
using sections::shared::UninstallEntry;
using sections::shared::UninstallLine;

namespace {

using platform::RegistryRoot;

class UninstallEntriesTest : public UninstallTest {
 protected:
  static std::vector<UninstallEntry> ReadAll() {
    std::vector<UninstallEntry> entries;
    ForEachUninstallEntry([&entries](const UninstallEntry& entry) { entries.push_back(entry); });
    return entries;
  }
};

TEST_F(UninstallEntriesTest, ThousandsOfEntriesAreReadInOnePass) {
  constexpr int kEntries = 5000;
  for (int i = 0; i < kEntries; ++i) {
    char key[16];
    std::snprintf(key, sizeof key, "{%05d}", i);
    Add(key, {{"DisplayName", i % 2 ? "Lumora Part" : "Microsoft Visual C++ 2015 Runtime"},
              {"Publisher", "Microsoft Corporation"}});
  }
  EXPECT_EQ(ReadAll().size(), static_cast<size_t>(kEntries));
  // One enumeration call per entry and one for the end.
  EXPECT_EQ(fake::Registry().subkeyEnumerations, kEntries + 1);

  const std::string software = sections::installed_software::Section();
  const std::string runtimes = sections::runtime_redistributables::Section();
  const auto lines = [](const std::string& text) {
    size_t count = 0;
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2))
      ++count;
    return count;
  };
  EXPECT_EQ(lines(software), 2u + kEntries / 2);
  EXPECT_EQ(lines(runtimes), 2u + kEntries / 2);
  EXPECT_EQ(fake::Registry().openKeys, 0);
}

TEST_F(UninstallEntriesTest, NameLongerThanTheBufferIsSkipped) {
  Add(std::string(511, 'a'), {{"DisplayName", "fits"}});
  Add(std::string(512, 'b'), {{"DisplayName", "too long"}});
  Add("c", {{"DisplayName", "after it"}});
  const std::vector<UninstallEntry> entries = ReadAll();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].displayName, "fits");
  EXPECT_EQ(entries[1].displayName, "after it");
}

TEST_F(UninstallEntriesTest, SubkeyThatCannotBeOpenedIsSkipped) {
  Add("a", {{"DisplayName", "denied"}});
  Add("b", {{"DisplayName", "open"}});
  fake::Registry().KeyAt(RegistryRoot::kLocalMachine, EntryKey("a")).denied = true;
  const std::vector<UninstallEntry> entries = ReadAll();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].displayName, "open");
}

// A name too long for the buffer costs its own entry only; any other
// enumeration failure ends the list there: once the key is deleted every
// later index fails too, and going on would never end.
TEST_F(UninstallEntriesTest, ALongNameIsSkippedAndAnyOtherEnumerationFailureEndsTheList) {
  constexpr uint32_t kMoreData = 234;
  constexpr uint32_t kKeyDeleted = 1018;
  constexpr uint32_t kAccessDenied = 5;
  const struct {
    const char* name;
    uint32_t status;
    uint32_t from;
    uint32_t until;
    std::vector<std::string> listed;
    int enumerations;
  } kCases[] = {
      {"more data at index 1", kMoreData, 1, 2, {"first", "third"}, 4},
      {"key deleted after the first entry", kKeyDeleted, 1, UINT32_MAX, {"first"}, 2},
      {"key deleted before the first entry", kKeyDeleted, 0, UINT32_MAX, {}, 1},
      {"access denied at index 1 only", kAccessDenied, 1, 2, {"first"}, 2},
  };
  for (const auto& entry : kCases) {
    fake::ResetMachine();
    Add("a", {{"DisplayName", "first"}});
    Add("b", {{"DisplayName", "second"}});
    Add("c", {{"DisplayName", "third"}});
    fake::FakeRegistry::Key& uninstall =
        fake::Registry().KeyAt(RegistryRoot::kLocalMachine, EntryKey(""));
    uninstall.enumFailure = entry.status;
    uninstall.enumFailureFrom = entry.from;
    uninstall.enumFailureUntil = entry.until;
    std::vector<std::string> listed;
    for (const UninstallEntry& read : ReadAll()) listed.push_back(read.displayName.value_or(""));
    EXPECT_EQ(listed, entry.listed) << entry.name;
    EXPECT_EQ(fake::Registry().subkeyEnumerations, entry.enumerations) << entry.name;
    EXPECT_EQ(fake::Registry().openKeys, 0) << entry.name;
  }
}

TEST_F(UninstallEntriesTest, ValuesOfUnexpectedTypesAndSizes) {
  Add("x", {});
  AddRaw("x", "DisplayName", platform::kRegExpandSz, {'%', 'A', '%', 0});
  AddRaw("x", "Publisher", platform::kRegMultiSz, {'o', 'n', 'e', 0, 't', 'w', 'o', 0, 0});
  std::vector<uint8_t> full(512, 'v');  // fills the buffer, no NUL
  AddRaw("x", "DisplayVersion", platform::kRegBinary, full);
  AddRaw("x", "Version", platform::kRegSz, std::vector<uint8_t>(513, 'w'));  // does not fit
  AddRaw("x", "InstallDate", platform::kRegSz, {});  // no string at all
  const std::vector<UninstallEntry> entries = ReadAll();
  ASSERT_EQ(entries.size(), 1u);
  const UninstallEntry& entry = entries[0];
  EXPECT_EQ(entry.displayName, "%A%");
  EXPECT_EQ(entry.publisher, "one");
  EXPECT_EQ(entry.displayVersion, std::string(512, 'v'));
  EXPECT_EQ(entry.version, std::nullopt);
  EXPECT_EQ(entry.installDate, "");
  EXPECT_EQ(UninstallLine(entry), "%A%  ; Version: " + std::string(512, 'v') + " ; Install date: ");
}

TEST_F(UninstallEntriesTest, DwordValuesAreNumbers) {
  Add("x", {{"DisplayName", "n"}});
  fake::Registry().SetDword(RegistryRoot::kLocalMachine, EntryKey("x"), "InstallDate", 20230101);
  fake::Registry().SetDword(RegistryRoot::kLocalMachine, EntryKey("x"), "Version", 0x0A000000);
  // Not four bytes: its bytes up to the first NUL, as for text.
  AddRaw("x", "DisplayVersion", platform::kRegDword, {'1', 0});
  const std::vector<UninstallEntry> entries = ReadAll();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].installDate, "20230101");
  EXPECT_EQ(entries[0].version, "10.0.0");
  EXPECT_EQ(entries[0].displayVersion, "1");

  // Every field of the packed number, each at its widest.
  const struct {
    uint32_t packed;
    const char* shown;
  } kVersions[] = {{0x0E1A5E6B, "14.26.24171"}, {0xFFFFFFFF, "255.255.65535"},
                   {0x00010001, "0.1.1"}, {0x01000000, "1.0.0"}};
  for (const auto& entry : kVersions) {
    fake::Registry().SetDword(RegistryRoot::kLocalMachine, EntryKey("x"), "Version", entry.packed);
    EXPECT_EQ(ReadAll().at(0).version, entry.shown) << entry.packed;
  }
}

}  // namespace

// The Setup lines: the modern interface when the system has it, else the
// classic wide interface with the sources' message files.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "machines/event_fixtures.h"
#include "machines/machine_fixture.h"
#include "platform/fake/fake_code_page.h"
#include "platform/fake/fake_environment.h"
#include "platform/fake/fake_event_logs.h"
#include "platform/fake/fake_file_store.h"
#include "platform/fake/fake_libraries.h"
#include "platform/fake/fake_modern_event_log.h"
#include "platform/fake/fake_names.h"
#include "platform/fake/fake_registry.h"
#include "platform/fake/fake_time_zone.h"
#include "sections/event_logs/setup_event_log.h"

namespace {

using event_fixtures::Record;
using event_fixtures::Seconds;
using sections::event_logs::GetSetupEventLogText;

constexpr auto kHklm = platform::RegistryRoot::kLocalMachine;
constexpr char kSetupKey[] = "SYSTEM\\CurrentControlSet\\Services\\Eventlog\\Setup";

uint64_t FileTime(int year, int month, int day, int hour) {
  return 116444736000000000ull + uint64_t{Seconds(year, month, day, hour)} * 10000000ull;
}

class SetupEventLogTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    fake::TimeZone().biasMinutes = 60;
  }
  void TearDown() override {
    EXPECT_EQ(fake::ModernEventLogs().loads, 0);
    EXPECT_EQ(fake::ModernEventLogs().openQueries, 0);
    EXPECT_EQ(fake::EventLogs().openLogs, 0);
    EXPECT_EQ(fake::Registry().openKeys, 0);
    EXPECT_EQ(fake::Libraries().openLibraries, 0);
  }
  static platform::ModernEvent Modern(int hour, const std::u16string& level,
                                      const std::u16string& message = u"msg") {
    return {FileTime(2023, 2, 28, hour), u"Servicing", message, level};
  }
  static void AddClassic(const Record& record) {
    fake::EventLogs().LogNamed("Setup").wideRecords.push_back(event_fixtures::Build(record, true));
  }
};

TEST_F(SetupEventLogTest, ModernErrorsNewestFirst) {
  fake::ModernEventLogs().available = true;
  fake::ModernEventLogs().channels[u"Setup"] = {
      Modern(10, u"Error", u"ten"), Modern(10, u"Warning", u"warn"), Modern(11, u"Error", u"eleven"),
      Modern(11, u"Information"),   Modern(12, u"Error", u"twelve")};
  EXPECT_EQ(GetSetupEventLogText(),
            "2023.02.28 13:00:00 : Servicing : twelve\r\n"
            "2023.02.28 12:00:00 : Servicing : eleven\r\n"
            "2023.02.28 11:00:00 : Servicing : ten\r\n");
  EXPECT_EQ(fake::ModernEventLogs().queryFlags, (std::vector<uint32_t>{0x201}));
  EXPECT_TRUE(fake::EventLogs().opened.empty());  // no classic reading
}

TEST_F(SetupEventLogTest, ModernEdgeCases) {
  fake::FakeModernEventLogs& modern = fake::ModernEventLogs();
  modern.available = true;
  // A display language that names the level otherwise.
  modern.channels[u"Setup"] = {Modern(10, u"Fehler")};
  EXPECT_EQ(GetSetupEventLogText(), "");
  // The level's name is compared with its case: only "Error" itself counts.
  modern.channels[u"Setup"] = {Modern(10, u"error"), Modern(11, u"ERROR"), Modern(12, u"Error "),
                               Modern(13, u"Erro"), Modern(14, u"Error", u"kept")};
  EXPECT_EQ(GetSetupEventLogText(), "2023.02.28 15:00:00 : Servicing : kept\r\n");
  // A message of 300 characters keeps its first 255; an absent one is empty.
  platform::ModernEvent noMessage = Modern(11, u"Error");
  noMessage.message.reset();
  modern.channels[u"Setup"] = {Modern(10, u"Error", std::u16string(300, u'm')), noMessage};
  EXPECT_EQ(GetSetupEventLogText(), "2023.02.28 12:00:00 : Servicing : \r\n"
                                    "2023.02.28 11:00:00 : Servicing : " + std::string(255, 'm') +
                                        "\r\n");
  // An event that cannot be rendered ends the reading; earlier lines stay.
  modern.channels[u"Setup"] = {Modern(10, u"Error", u"a"), Modern(11, u"Error", u"b"),
                               Modern(12, u"Error", u"c")};
  modern.failingEvent = 1;
  EXPECT_EQ(GetSetupEventLogText(), "2023.02.28 13:00:00 : Servicing : c\r\n");
  // No query: no lines, and no classic reading either.
  modern.queryFails = true;
  AddClassic(Record());
  EXPECT_EQ(GetSetupEventLogText(), "");
  EXPECT_TRUE(fake::EventLogs().opened.empty());
}

class ClassicSetupTest : public SetupEventLogTest {
 protected:
  void SetUp() override {
    SetupEventLogTest::SetUp();
    fake::EventLogs().LogNamed("Setup");
    fake::Registry().CreateKey(kHklm, kSetupKey);
  }
  static void AddSource(const std::string& source, const std::string& value,
                        const std::string& path, const std::map<uint32_t, std::string>& messages,
                        const std::string& valueName = "EventMessageFile") {
    fake::Registry().SetString(kHklm, std::string(kSetupKey) + "\\" + source, valueName, value);
    fake::Libraries().Add(path).resources[{platform::kResourceMessageTable, 1}] =
        event_fixtures::MessageTable(messages);
    fake::FileStore().AddFile(path, "MZ");
  }
  static Record Error(int hour, const std::string& source, uint32_t id,
                      std::vector<std::string> strings) {
    Record r;
    r.timeGenerated = Seconds(2023, 2, 28, hour);
    r.source = source;
    r.eventId = id;
    r.strings = std::move(strings);
    return r;
  }
};

TEST_F(ClassicSetupTest, WithoutTheModernInterfaceTheClassicOneServes) {
  AddSource("CBS", "%SystemRoot%\\system32\\cbsmsg.dll", "C:\\Windows\\system32\\cbsmsg.dll",
            {{1, "Package %1 failed with %3.%n"}});
  AddClassic(Error(10, "CBS", 1, {"KB1", "x"}));  // inserts 1 and 3, two strings
  Record warning = Error(11, "CBS", 1, {"KB2"});
  warning.eventType = 2;
  AddClassic(warning);
  AddClassic(Error(12, "Unregistered", 5, {"A", "B"}));
  AddClassic(Error(13, "Empty", 5, {}));
  EXPECT_EQ(GetSetupEventLogText(),
            "2023.02.28 14:00:00 : Empty : \r\n"
            "2023.02.28 13:00:00 : Unregistered : A B\r\n"
            "2023.02.28 11:00:00 : CBS : Package KB1 failed with .\r\n\r\n");
  EXPECT_EQ(fake::EventLogs().opened, (std::vector<std::string>{"W:Setup"}));
}

TEST_F(ClassicSetupTest, ParameterReferencesTakeTheParameterMessages) {
  AddSource("Servicing", "C:\\m\\events.dll", "C:\\m\\events.dll",
            {{4, "State %1: %%1936 and %%77"}});
  AddSource("Servicing", "C:\\m\\params.dll", "C:\\m\\params.dll", {{1936, "Completed"}},
            "ParameterMessageFile");
  AddClassic(Error(10, "Servicing", 4, {"now"}));
  EXPECT_EQ(GetSetupEventLogText(), "2023.02.28 11:00:00 : Servicing : State now: Completed and \r\n");
}

TEST_F(ClassicSetupTest, ALongMessageFileListIsReadWhole) {
  AddSource("Long", std::string(40000, ';') + "C:\\m\\long.dll", "C:\\m\\long.dll",
            {{2, "found %1"}});
  AddClassic(Error(10, "Long", 2, {"it"}));
  EXPECT_EQ(GetSetupEventLogText(), "2023.02.28 11:00:00 : Long : found it\r\n");
}

TEST_F(ClassicSetupTest, ALargeRecordGrowsTheBuffer) {
  AddClassic(Error(10, "Big", 1, {std::string(40000, 'b')}));
  AddClassic(Error(11, "Small", 1, {"s"}));
  const std::string text = GetSetupEventLogText();
  EXPECT_NE(text.find(" : Small : s\r\n"), std::string::npos);
  EXPECT_NE(text.find(" : Big : " + std::string(255, 'b') + "\r\n"), std::string::npos);
  EXPECT_EQ(fake::EventLogs().reads.at(0), 65536u);
  EXPECT_GT(fake::EventLogs().reads.at(2), 65536u);
}

// The buffer grows to 16 MiB at most: a record of 9 MiB is read, the
// reading ends at one past 16 MiB with the lines read before it.
TEST_F(ClassicSetupTest, TheBufferGrowsToSixteenMebibytes) {
  // Read newest first: the last one added comes first.
  AddClassic(Error(9, "Oldest", 1, {"o"}));
  AddClassic(Error(10, "Huge", 1, {std::string(17 << 19, 'h')}));  // 2 bytes a character
  AddClassic(Error(11, "Nine", 1, {std::string(9 << 19, 'b')}));
  AddClassic(Error(12, "Newest", 1, {"n"}));
  const std::string text = GetSetupEventLogText();
  EXPECT_NE(text.find(" : Newest : n\r\n"), std::string::npos);
  EXPECT_NE(text.find(" : Nine : " + std::string(255, 'b') + "\r\n"), std::string::npos);
  EXPECT_EQ(text.find(" : Huge : "), std::string::npos);
  EXPECT_EQ(text.find(" : Oldest : "), std::string::npos);
}

TEST_F(ClassicSetupTest, NamesOutsideTheAnsiCodePageResolve) {
  // Written in UTF-16 only: the ANSI code page has no spelling of them.
  const std::u16string source = u"\u30BB\u30C3\u30C8\u30A2\u30C3\u30D7";
  const std::u16string path = u"C:\\\u041F\u0440\u043E\\\u0441\u043E\u043E.dll";
  // A list longer than the first buffer of the read.
  fake::Registry().SetWideString(kHklm, std::string(kSetupKey) + "\\" + fake::Utf8(source),
                                 "EventMessageFile", std::u16string(20000, u';') + path);
  fake::Libraries().Add(fake::Utf8(path)).resources[{platform::kResourceMessageTable, 1}] =
      event_fixtures::MessageTable({{7, "Package %1 failed"}});
  Record record = Error(10, "", 7, {"KB9"});
  record.wideSource = source;
  AddClassic(record);
  EXPECT_EQ(GetSetupEventLogText(), "2023.02.28 11:00:00 : ?????? : Package KB9 failed\r\n");
  ASSERT_FALSE(fake::Libraries().requests.empty());
  EXPECT_EQ(fake::Libraries().requests.back().way, fake::FakeLibraries::Way::kAsData);
  EXPECT_EQ(fake::Libraries().requests.back().name, fake::Utf8(path));
}

TEST_F(ClassicSetupTest, AValueOrExpansionPastItsBoundGivesNoMessage) {
  const std::string key = std::string(kSetupKey) + "\\Servicing";
  AddSource("Servicing", "%Folder%\\m.dll", "C:\\m\\m.dll", {{4, "message %1"}});
  AddClassic(Error(10, "Servicing", 4, {"A"}));
  const auto registered = [&] {
    fake::Registry().SetString(kHklm, key, "EventMessageFile", "%Folder%\\m.dll");
    fake::Registry().KeyAt(kHklm, key).wideReadFailure = 0;
    fake::Environment().variables["folder"] = "C:\\m";
    fake::Environment().fails = false;
  };
  registered();
  EXPECT_EQ(GetSetupEventLogText(), "2023.02.28 11:00:00 : Servicing : message A\r\n");
  const struct {
    const char* name;
    std::function<void()> fault;
  } cases[] = {
      {"value past the bound",
       [&] {
         fake::Registry().SetWideString(kHklm, key, "EventMessageFile",
                                        std::u16string(platform::kWideTextMostBytes / 2, u'x'));
       }},
      {"value unreadable", [&] { fake::Registry().KeyAt(kHklm, key).wideReadFailure = 5; }},
      {"expansion past the bound",
       [] {
         fake::Environment().variables["folder"] =
             std::string(platform::kMostExpandedCharacters, 'C');
       }},
      {"expansion fails", [] { fake::Environment().fails = true; }},
  };
  for (const auto& c : cases) {
    registered();
    c.fault();
    EXPECT_EQ(GetSetupEventLogText(), "2023.02.28 11:00:00 : Servicing : A\r\n") << c.name;
  }
}

// A message file on a share is never opened, whichever separators name it;
// the same file on a drive is.
TEST_F(ClassicSetupTest, MessageFilesOnAShareAreNotOpened) {
  const struct {
    const char* path;
    const char* line;
  } cases[] = {
      {"C:\\m\\local.dll", "2023.02.28 11:00:00 : S0 : local A\r\n"},
      {"\\\\server\\share\\m.dll", "2023.02.28 11:00:00 : S1 : A\r\n"},
      {"//server/share/m.dll", "2023.02.28 11:00:00 : S2 : A\r\n"},
      {"\\/server/share/m.dll", "2023.02.28 11:00:00 : S3 : A\r\n"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const std::string source = "S" + std::to_string(i);
    std::string word = cases[i].path;
    word = word.substr(word.find_last_of("\\/") + 1);
    word = word.substr(0, word.find('.'));
    AddSource(source, cases[i].path, cases[i].path, {{4, word + " %1"}});
    fake::EventLogs().LogNamed("Setup").wideRecords.clear();
    AddClassic(Error(10, source, 4, {"A"}));
    EXPECT_EQ(GetSetupEventLogText(), cases[i].line) << cases[i].path;
  }
}

// An ANSI message of double-byte characters counts them as characters, so
// 200 of them are not cut at the 255th byte.
TEST_F(ClassicSetupTest, AnsiMessagesAreReadInTheSystemCodePage) {
  fake::CodePage().characters = {{u'\u3042', "\x82\xA0"}};
  fake::CodePage().leadBytes = {0x82};
  std::string dbcs;
  for (int i = 0; i < 200; ++i) dbcs += "\x82\xA0";
  fake::Registry().SetString(kHklm, std::string(kSetupKey) + "\\Ansi", "EventMessageFile",
                             "C:\\m\\ansi.dll");
  fake::Libraries().Add("C:\\m\\ansi.dll").resources[{platform::kResourceMessageTable, 1}] =
      event_fixtures::MessageTable({{9, dbcs + "%1"}}, false);
  AddClassic(Error(10, "Ansi", 9, {"!"}));
  EXPECT_EQ(GetSetupEventLogText(), "2023.02.28 11:00:00 : Ansi : " + dbcs + "!\r\n");
}

TEST_F(ClassicSetupTest, NoSetupKeyOrLogGivesNoLines) {
  AddClassic(Error(10, "Unregistered", 5, {"A"}));
  fake::Registry().KeyAt(kHklm, kSetupKey).denied = true;
  EXPECT_EQ(GetSetupEventLogText(), "");
  fake::Registry().KeyAt(kHklm, kSetupKey).denied = false;
  fake::EventLogs().LogNamed("Setup").openable = false;
  EXPECT_EQ(GetSetupEventLogText(), "");
}

}  // namespace

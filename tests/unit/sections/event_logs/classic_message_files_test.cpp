// Which registry values and keys the classic reader takes an event's message
// from, and its Application window, case by case.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "machines/event_fixtures.h"
#include "machines/machine_fixture.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_event_logs.h"
#include "platform/fake/fake_file_store.h"
#include "platform/fake/fake_libraries.h"
#include "platform/fake/fake_registry.h"
#include "platform/fake/fake_time_zone.h"
#include "sections/event_logs/classic_event_logs.h"
#include "sections/event_logs/classic_event_message.h"

namespace {

using event_fixtures::Record;
using event_fixtures::Seconds;
using namespace sections::event_logs;

constexpr auto kHklm = platform::RegistryRoot::kLocalMachine;
constexpr char kSources[] = "System\\CurrentControlSet\\Services\\EventLog\\";

// One registry value of the case's source under a log's key.
struct Value {
  const char* log;
  const char* name;
  std::string data;
};

struct Case {
  const char* what;
  std::vector<Value> values;
  const char* driverModule;
  const char* expected;
};

class ClassicMessageFilesTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    fake::Clock().now = {2023, 3, 1, 9, 30, 0};
    fake::TimeZone().biasMinutes = 60;
    // Every module knows message 7; "none.dll" has another one only.
    for (const char* name : {"event", "param", "system", "application", "security", "driver"}) {
      AddModule(std::string("C:\\m\\") + name + ".dll", {{7, std::string(name) + " text"}});
    }
    AddModule("C:\\m\\none.dll", {{8, "other"}});
  }
  void TearDown() override {
    EXPECT_EQ(fake::Registry().openKeys, 0);
    EXPECT_EQ(fake::Libraries().openLibraries, 0);
  }
  static void AddModule(const std::string& path, const std::map<uint32_t, std::string>& messages) {
    fake::Libraries().Add(path).resources[{platform::kResourceMessageTable, 1}] =
        event_fixtures::MessageTable(messages);
    fake::FileStore().AddFile(path, "MZ");
  }
};

TEST_F(ClassicMessageFilesTest, TheValuesAndKeysConsulted) {
  const std::string valueOf255 = "C:\\m\\event.dll;" + std::string(255 - 15, ';');
  const std::string valueOf256 = valueOf255 + ";";
  const std::vector<Case> cases = {
      {"EventMessageFile", {{"System", "EventMessageFile", "C:\\m\\event.dll"}}, "", "event text"},
      {"ParameterMessageFile alone is in the list",
       {{"System", "ParameterMessageFile", "C:\\m\\param.dll"}}, "", "param text"},
      {"ParameterMessageFile after EventMessageFile: a later module",
       {{"System", "EventMessageFile", "C:\\m\\none.dll"},
        {"System", "ParameterMessageFile", "C:\\m\\param.dll"}},
       "", "A Bparam text"},
      {"EventMessageFile first",
       {{"System", "EventMessageFile", "C:\\m\\event.dll"},
        {"System", "ParameterMessageFile", "C:\\m\\param.dll"}},
       "", "event text"},
      {"the first of two pieces",
       {{"System", "EventMessageFile", "C:\\m\\event.dll;C:\\m\\param.dll"}}, "", "event text"},
      {"the pieces of a list in order",
       {{"System", "EventMessageFile", "C:\\m\\missing.dll;C:\\m\\none.dll;C:\\m\\event.dll"}},
       "", "A Bevent text"},
      {"System before Application",
       {{"Application", "EventMessageFile", "C:\\m\\application.dll"},
        {"System", "EventMessageFile", "C:\\m\\system.dll"}},
       "", "system text"},
      {"Security before System",
       {{"System", "EventMessageFile", "C:\\m\\system.dll"},
        {"Security", "EventMessageFile", "C:\\m\\security.dll"}},
       "", "security text"},
      {"Application alone", {{"Application", "EventMessageFile", "C:\\m\\application.dll"}}, "",
       "application text"},
      {"the first key that opens, even without values",
       {{"System", "Other", "x"}, {"Application", "EventMessageFile", "C:\\m\\application.dll"}},
       "", "A B"},
      {"no key: the strings", {}, "lmrmsg.dll", "A B"},
      {"a key without message files: the driver module",
       {{"System", "Other", "x"}}, "C:\\m\\driver.dll", "driver text"},
      {"a parameter file only: no driver module",
       {{"System", "ParameterMessageFile", "C:\\m\\none.dll"}}, "C:\\m\\driver.dll", "A B"},
      {"a value of 255 characters is read", {{"System", "EventMessageFile", valueOf255}}, "",
       "event text"},
      {"one of 256 is not", {{"System", "EventMessageFile", valueOf256}}, "", "A B"},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    const std::string source = "Src" + std::to_string(i);
    for (const Value& value : c.values) {
      fake::Registry().SetString(kHklm, std::string(kSources) + value.log + "\\" + source,
                                 value.name, value.data);
    }
    Record record;
    record.source = source;
    record.eventId = 7;
    record.strings = {"A", "B"};
    const std::vector<uint8_t> bytes = event_fixtures::Build(record);
    const auto parsed = ParseNarrowRecords(common::ByteView(bytes));
    EXPECT_EQ(ComposeEventMessage(parsed.at(0), c.driverModule), c.expected) << c.what;
  }
}

TEST_F(ClassicMessageFilesTest, TheApplicationEventsSelected) {
  fake::EventLogs().LogNamed("System");
  const struct {
    const char* source;
    uint16_t type;
    bool printed;
  } kCases[] = {
      {"MsiInstaller", 1, true},      {"MsiInstaller", 2, false},   {"MsiInstaller", 4, false},
      {"Application Error", 4, true}, {"Winlogon", 2, true},        {"Wininit", 8, true},
      {"Application Hang", 16, true}, {"Chkdsk", 4, true},          {"DrWatson", 2, true},
      {"chkdsk", 4, false},           {"application hang", 2, false}, {"", 1, true},
  };
  for (size_t i = 0; i < std::size(kCases); ++i) {
    Record r;
    r.timeGenerated = Seconds(2023, 2, 20, 12, 0, 0);
    r.source = kCases[i].source;
    r.eventType = kCases[i].type;
    r.strings = {"case " + std::to_string(i)};
    fake::EventLogs().LogNamed("Application").narrowRecords.push_back(event_fixtures::Build(r));
  }
  int kept = 0;
  const std::string text = GetEventLogsInformationClassic(kept);
  for (size_t i = 0; i < std::size(kCases); ++i) {
    const std::string line = std::string(" : ") + kCases[i].source + " : case " + std::to_string(i) +
                             "\r\n";
    EXPECT_EQ(text.find(line) != std::string::npos, kCases[i].printed) << line;
  }
  EXPECT_EQ(kept, 0);  // Application events are not counted
}

TEST_F(ClassicMessageFilesTest, TheApplicationWindowIsThirtyDays) {
  fake::EventLogs().LogNamed("System");
  // Today is 1 March: by months of 30 days 2 February is 29 days back, 1
  // February and 31 January 30, 30 March 29 ahead and 31 March 30.
  const struct {
    int month;
    int day;
    bool printed;
  } kCases[] = {{2, 2, true}, {2, 1, false}, {1, 31, false}, {3, 30, true}, {3, 31, false}};
  for (const auto& entry : kCases) {
    Record r;
    r.timeGenerated = Seconds(2023, entry.month, entry.day, 12, 0, 0);
    r.source = "Winlogon";
    r.eventType = 4;
    r.strings = {"on " + std::to_string(entry.month) + "/" + std::to_string(entry.day)};
    fake::EventLogs().LogNamed("Application").narrowRecords.push_back(event_fixtures::Build(r));
  }
  int kept = 0;
  const std::string text = GetEventLogsInformationClassic(kept);
  for (const auto& entry : kCases) {
    const std::string line = " : Winlogon : on " + std::to_string(entry.month) + "/" +
                             std::to_string(entry.day) + "\r\n";
    EXPECT_EQ(text.find(line) != std::string::npos, entry.printed) << line;
  }
}

}  // namespace

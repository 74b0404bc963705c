// The event-log sections without WMI, through the classic narrow interface,
// with messages composed from the sources' message files.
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

class ClassicEventLogsTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    fake::Clock().now = {2023, 3, 1, 9, 30, 0};
    fake::TimeZone().biasMinutes = 60;
    fake::EventLogs().LogNamed("Application");
    fake::EventLogs().LogNamed("System");
  }
  void TearDown() override {
    EXPECT_EQ(fake::EventLogs().openLogs, 0);
    EXPECT_EQ(fake::Registry().openKeys, 0);
    EXPECT_EQ(fake::Libraries().openLibraries, 0);
  }

  static void Add(const std::string& log, const Record& record) {
    fake::EventLogs().LogNamed(log).narrowRecords.push_back(event_fixtures::Build(record));
  }
  // A message module at `path`, registered for `source` under `log`.
  static void AddMessageFile(const std::string& log, const std::string& source,
                             const std::string& value, const std::string& path,
                             const std::map<uint32_t, std::string>& messages,
                             const std::string& valueName = "EventMessageFile") {
    fake::Registry().SetString(kHklm, kSources + log + "\\" + source, valueName, value);
    AddModule(path, messages);
  }
  static void AddModule(const std::string& path, const std::map<uint32_t, std::string>& messages) {
    fake::Libraries().Add(path).resources[{platform::kResourceMessageTable, 1}] =
        event_fixtures::MessageTable(messages);
    fake::FileStore().AddFile(path, "MZ");
  }
  static std::string Compose(const Record& record, const std::string& driver = std::string()) {
    const std::vector<uint8_t> bytes = event_fixtures::Build(record);
    const auto parsed = ParseNarrowRecords(common::ByteView(bytes));
    return ComposeEventMessage(parsed.at(0), driver);
  }
};

const char kApplicationHead[] =
    "==========================================\r\n"
    "*** Applications Event Log Information ***\r\n"
    "Current date and time: 2023.03.01  09:30:00 \r\n";

TEST_F(ClassicEventLogsTest, TheScannerPc) {
  Record crash;
  crash.timeGenerated = Seconds(2023, 2, 20, 8, 0, 0);
  crash.source = "Application Error";
  crash.eventId = 1000;
  crash.eventType = 1;
  crash.strings = {"lumora.exe", "scan.dll"};
  AddMessageFile("Application", "Application Error", "%SystemRoot%\\system32\\wer.dll",
                 "C:\\Windows\\system32\\wer.dll",
                 {{1000, "Faulting application %1, module %2.\r\n"}});
  Record chkdsk;
  chkdsk.timeGenerated = Seconds(2023, 2, 21, 8, 0, 0);
  chkdsk.source = "Chkdsk";
  chkdsk.eventType = 4;
  chkdsk.strings = {"Checked"};
  Record info;
  info.timeGenerated = Seconds(2023, 2, 22, 8, 0, 0);
  info.source = "VSS";
  info.eventType = 4;
  Record old;
  old.timeGenerated = Seconds(2023, 1, 1, 8, 0, 0);
  old.source = "Application Error";
  Add("Application", crash);
  Add("Application", chkdsk);
  Add("Application", info);
  Add("Application", old);

  Record driver;
  driver.timeGenerated = Seconds(2023, 2, 25, 10, 0, 0);
  driver.source = "KvUsbScan";
  driver.eventType = 2;
  driver.eventId = 7;
  driver.strings = {"\\Device\\Scan0"};
  fake::Registry().CreateKey(kHklm, std::string(kSources) + "System\\KvUsbScan");
  AddModule("C:\\Program Files\\KORAVEL\\Lumora II\\lmrmsg.dll",
            {{7, "Scanner %1 was reset."}});
  Record dump;
  dump.timeGenerated = Seconds(2023, 2, 26, 10, 0, 0);
  dump.source = "Save Dump";
  dump.strings = {"C:\\Windows\\MEMORY.DMP"};
  Add("System", driver);
  Add("System", dump);

  int kept = 0;
  EXPECT_EQ(GetEventLogsInformationClassic(kept),
            std::string(kApplicationHead) +
                "2023.02.20  09:00:00 : Application Error : Faulting application lumora.exe, "
                "module scan.dll.\r\n"
                "2023.02.21  09:00:00 : Chkdsk : Checked\r\n"
                "\r\n==========================================\r\n"
                "*** Setup Event Log Information ***\r\n"
                "Current date and time: 2023.03.01  09:30:00 \r\n"
                "\r\n==========================================\r\n"
                "*** System Event Log Information ***\r\n"
                "Current date and time: 2023.03.01  09:30:00 \r\n"
                "2023.02.25  11:00:00 : KvUsbScan : Scanner \\Device\\Scan0 was reset.\r\n"
                "2023.02.26  11:00:00 : Save Dump : C:\\Windows\\MEMORY.DMP\r\n");
  EXPECT_EQ(kept, 2);
  // The message modules were loaded as data only.
  for (const fake::FakeLibraries::Request& request : fake::Libraries().requests) {
    EXPECT_EQ(request.way, fake::FakeLibraries::Way::kAsData) << request.name;
  }
}

TEST_F(ClassicEventLogsTest, LogsThatCannotBeOpened) {
  fake::EventLogs().LogNamed("Application").openable = false;
  int kept = 0;
  EXPECT_EQ(GetEventLogsInformationClassic(kept),
            std::string(kApplicationHead) + "*** WARNING: Failed to open Application event log.\r\n");
  fake::EventLogs().LogNamed("Application").openable = true;
  fake::EventLogs().LogNamed("System").openable = false;
  const std::string text = GetEventLogsInformationClassic(kept);
  EXPECT_EQ(text.substr(text.size() - 48), "\r\n!* WARNING: Failed to open System event log.\r\n");
  fake::EventLogs().LogNamed("System").openable = true;
  fake::EventLogs().LogNamed("System").oldestFails = true;
  Record dump;
  dump.timeGenerated = Seconds(2023, 2, 26, 10, 0, 0);
  dump.source = "Save Dump";
  Add("System", dump);
  const std::string noOldest = GetEventLogsInformationClassic(kept);
  const std::string systemHead =
      "*** System Event Log Information ***\r\nCurrent date and time: 2023.03.01  09:30:00 \r\n";
  EXPECT_EQ(noOldest.substr(noOldest.size() - systemHead.size()), systemHead);
  EXPECT_EQ(noOldest.find("Save Dump"), std::string::npos);
  EXPECT_EQ(kept, 0);
}

TEST_F(ClassicEventLogsTest, TheOldDriverFlagDescribesTheLastSelectedEvent) {
  Record oldDriver;
  oldDriver.timeGenerated = Seconds(2023, 2, 25, 10, 0, 0);
  oldDriver.source = "kvusbscan2";
  Record other;
  other.timeGenerated = Seconds(2023, 2, 26, 10, 0, 0);
  other.source = "System";
  Add("System", oldDriver);
  Add("System", other);
  int kept = 0;
  EXPECT_EQ(GetEventLogsInformationClassic(kept).find("WARNING. Found old"), std::string::npos);
  fake::EventLogs().LogNamed("System").narrowRecords.clear();
  Add("System", other);
  Add("System", oldDriver);
  const std::string text = GetEventLogsInformationClassic(kept);
  EXPECT_EQ(text.substr(text.size() - 48), "WARNING. Found old ultrasound scanner drivers.\r\n");
  EXPECT_EQ(kept, 4);
}

TEST_F(ClassicEventLogsTest, TheWindowsAndTheReadingOrder) {
  for (int day : {9, 10, 11, 20}) {  // local dates 9, 10, 11 and 20 February
    Record r;
    r.timeGenerated = Seconds(2023, 2, day, 12, 0, 0);
    r.source = "system error";
    r.strings = {"day " + std::to_string(day)};
    Add("System", r);
  }
  int kept = 0;
  const std::string text = GetEventLogsInformationClassic(kept);
  EXPECT_EQ(text.find("day 9"), std::string::npos);    // 30 - 8 = 22
  EXPECT_EQ(text.find("day 10"), std::string::npos);   // 30 - 9 = 21
  EXPECT_EQ(text.find("day 11"), std::string::npos);   // 20: not less than 20
  EXPECT_NE(text.find("day 20"), std::string::npos);
  EXPECT_EQ(kept, 1);
  // The event's local date counts: 23:30 UTC on 11 February (20 days) is the
  // 12th here (19 days).
  Record late;
  late.timeGenerated = Seconds(2023, 2, 11, 23, 30, 0);
  late.source = "system error";
  late.strings = {"late"};
  Add("System", late);
  EXPECT_NE(GetEventLogsInformationClassic(kept).find(" : system error : late\r\n"), std::string::npos);
}

TEST_F(ClassicEventLogsTest, ARecordLargerThanTheBufferEndsTheReading) {
  Record small;
  small.timeGenerated = Seconds(2023, 2, 26, 10, 0, 0);
  small.source = "System";
  small.strings = {"first"};
  Record large = small;
  large.strings = {std::string(70000, 'x')};
  Record after = small;
  after.strings = {"after"};
  Add("System", small);
  Add("System", large);
  Add("System", after);
  int kept = 0;
  const std::string text = GetEventLogsInformationClassic(kept);
  EXPECT_NE(text.find("first"), std::string::npos);
  EXPECT_EQ(text.find("after"), std::string::npos);
}

TEST_F(ClassicEventLogsTest, ARecordOfExactlyTheBufferSizeIsRead) {
  Record exact;
  exact.timeGenerated = Seconds(2023, 2, 26, 10, 0, 0);
  exact.source = "System";
  exact.strings = {std::string(65536, 'x')};
  // Shorten the string until the whole record is 65536 bytes long.
  while (event_fixtures::Build(exact).size() > 65536) exact.strings[0].pop_back();
  ASSERT_EQ(event_fixtures::Build(exact).size(), 65536u);
  Record after = exact;
  after.strings = {"after"};
  Add("System", exact);
  Add("System", after);
  int kept = 0;
  const std::string text = GetEventLogsInformationClassic(kept);
  EXPECT_NE(text.find(" : System : " + exact.strings[0] + "\r\n"), std::string::npos);
  EXPECT_NE(text.find(" : System : after\r\n"), std::string::npos);
  EXPECT_EQ(kept, 2);
}

TEST_F(ClassicEventLogsTest, ComposedMessages) {
  Record abc;
  abc.source = "NoKey";
  abc.strings = {"A", "B", "C"};
  EXPECT_EQ(Compose(abc), "A BC");  // a blank after the first string only
  Record one = abc;
  one.strings = {"A"};
  EXPECT_EQ(Compose(one), "A");
  Record none = abc;
  none.strings = {};
  EXPECT_EQ(Compose(none), "");

  // 25 strings: only the first 20 reach the message; insert 21 is empty.
  AddMessageFile("Application", "Many", "C:\\m\\many.dll", "C:\\m\\many.dll",
                 {{5, "[%1][%20][%21][%22]"}});
  Record many;
  many.source = "Many";
  many.eventId = 5;
  for (int i = 1; i <= 25; ++i) many.strings.push_back("s" + std::to_string(i));
  EXPECT_EQ(Compose(many), "[s1][s20][][]");

  // A later module's text follows the joined strings.
  fake::Registry().SetString(kHklm, std::string(kSources) + "System\\Split", "EventMessageFile",
                             "C:\\m\\missing.dll;C:\\m\\second.dll");
  AddModule("C:\\m\\second.dll", {{9, "from the second"}});
  Record split;
  split.source = "Split";
  split.eventId = 9;
  split.strings = {"X", "Y"};
  EXPECT_EQ(Compose(split), "X Yfrom the second");

  // The Security key is tried first, whatever log the record is from.
  AddMessageFile("Security", "Split", "C:\\m\\security.dll", "C:\\m\\security.dll",
                 {{9, "security text"}});
  EXPECT_EQ(Compose(split), "security text");

  // Without message files the driver module serves.
  fake::Registry().CreateKey(kHklm, std::string(kSources) + "System\\lmrqx");
  AddModule("C:\\Windows\\system32\\lmrmsg.dll", {{3, "driver %1"}});
  Record driver;
  driver.source = "lmrqx";
  driver.eventId = 3;
  driver.strings = {"d"};
  EXPECT_EQ(Compose(driver, "lmrmsg.dll"), "driver d");
  EXPECT_EQ(Compose(driver), "d");

  // A value longer than 256 bytes reads as empty.
  fake::Registry().SetString(kHklm, std::string(kSources) + "System\\Long", "EventMessageFile",
                             "C:\\m\\many.dll;" + std::string(300, ';'));
  Record longValue;
  longValue.source = "Long";
  longValue.eventId = 5;
  longValue.strings = {"joined"};
  EXPECT_EQ(Compose(longValue), "joined");
  EXPECT_EQ(fake::Libraries().openLibraries, 0);
}

TEST_F(ClassicEventLogsTest, AMessageEndingInCrLfGetsOneLineEnd) {
  AddMessageFile("Application", "Application Hang", "C:\\m\\hang.dll", "C:\\m\\hang.dll",
                 {{2, "Hung.\r\n\r\n"}});
  Record hang;
  hang.timeGenerated = Seconds(2023, 2, 26, 10, 0, 0);
  hang.source = "Application Hang";
  hang.eventType = 2;
  hang.eventId = 2;
  Add("Application", hang);
  int kept = 0;
  EXPECT_NE(GetEventLogsInformationClassic(kept).find(" : Application Hang : Hung.\r\n\r\n====="),
            std::string::npos);
}

}  // namespace

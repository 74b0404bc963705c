// The event-log sections through WMI, as a whole machine: one scanner PC's
// logs, then one change per case.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machines/machine_fixture.h"
#include "machines/pe_image.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_file_store.h"
#include "platform/fake/fake_mapped_files.h"
#include "platform/fake/fake_modern_event_log.h"
#include "platform/fake/fake_time_zone.h"
#include "platform/fake/fake_version_resources.h"
#include "platform/fake/fake_wmi.h"
#include "platform/fake/fault_point.h"
#include "report/report_driver.h"
#include "sections/event_logs/wmi_event_logs.h"

namespace {

using platform::WmiValue;
using sections::event_logs::GetEventLogsInformationWmi;
using sections::event_logs::WmiEventCache;

constexpr char kApplicationQuery[] = "SELECT * FROM Win32_NTLogEvent WHERE Logfile = 'Application'";
constexpr char kSystemQuery[] = "SELECT * FROM Win32_NTLogEvent WHERE Logfile = 'System'";

fake::WmiProperties Event(int type, const std::u16string& source, const std::u16string& time,
                          const std::u16string& message,
                          std::vector<std::u16string> strings = {}) {
  return {{"EventType", WmiValue::Int32(type)},
          {"SourceName", WmiValue::Text(source)},
          {"TimeGenerated", WmiValue::Text(time)},
          {"Message", WmiValue::Text(message)},
          {"InsertionStrings", WmiValue::Texts(std::move(strings))}};
}

class WmiEventLogsTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    fake::Clock().now = {2023, 3, 1, 9, 30, 0};
    fake::TimeZone().biasMinutes = 60;
    fake::FakeWmi& wmi = fake::Wmi();
    wmi.results[kApplicationQuery] = {
        Event(2, u"Application Error", u"20230227101500.000000-000",
              u"Faulting application lumora.exe", {u"lumora.exe", u"1.0"}),
        Event(1, u"MsiInstaller", u"20230228080000.000000-000", u"Install failed"),
        Event(4, u"Winlogon", u"20230228090000.000000-000", u"", {u"x"}),
        Event(2, u"VSS", u"20230228100000.000000-000", u"not kept"),
        Event(1, u"Old", u"20230115100000.000000-000", u"too old"),
    };
    wmi.results[kSystemQuery] = {
        Event(1, u"KvUsbScan", u"20230227080000.000000-000", u"Device reset", {u"\\Device\\0"}),
        Event(4, u"System Error", u"20230227120000.000000-000", u"Dump"),
        Event(1, u"Service Control Manager", u"20230228120000.000000-000", u"not kept"),
        Event(2, u"lmrqx2", u"20230212120000.000000-000", u"older than 5 days"),
    };
  }

  std::string Run(int days, int& kept) { return GetEventLogsInformationWmi(days, kept); }
};

const std::string kHead =
    "==========================================\r\n"
    "*** Applications Event Log Information ***\r\n"
    "Current date and time: 2023.03.01  09:30:00 \r\n\r\n";
const std::string kSetupHead =
    "\r\n==========================================\r\n"
    "*** Setup Event Log Information ***\r\n"
    "Current date and time: 2023.03.01  09:30:00 \r\n\r\n";
const std::string kSystemHead =
    "\r\n==========================================\r\n"
    "*** System Event Log Information ***\r\n"
    "Current date and time: 2023.03.01  09:30:00 \r\n\r\n";

TEST_F(WmiEventLogsTest, TheScannerPc) {
  int kept = 0;
  EXPECT_EQ(Run(5, kept),
            kHead +
                "2023.02.28  10:00:00 : Winlogon : x ; \r\n"
                "2023.02.28  09:00:00 : MsiInstaller : Install failed ; \r\n"
                "2023.02.27  11:15:00 : Application Error : Faulting application lumora.exe ; "
                "lumora.exe ; 1.0 ; \r\n" +
                kSetupHead + "\r\n" +
                kSystemHead.substr(2) +
                "2023.02.27  13:00:00 : System Error : Dump ; \r\n"
                "2023.02.27  09:00:00 : KvUsbScan : Device reset ; \\Device\\0 ; \r\n"
                "WARNING. Found old ultrasound scanner drivers.\r\n");
  EXPECT_EQ(kept, 2);
  EXPECT_EQ(fake::Wmi().liveObjects, 0);
  EXPECT_EQ(fake::Wmi().calls.back(), "CoUninitialize");
}

TEST_F(WmiEventLogsTest, WmiThatCannotBeOpenedGivesNothing) {
  fake::Wmi().failingStep = fake::WmiOpenStep::kBlanket;
  int kept = 0;
  EXPECT_EQ(Run(5, kept), "");
  EXPECT_EQ(kept, 0);
}

TEST_F(WmiEventLogsTest, AQueryThatFailsKeepsItsHeaders) {
  fake::Wmi().failingQueries.insert(kSystemQuery);
  int kept = 0;
  const std::string text = Run(5, kept);
  EXPECT_EQ(text.substr(text.size() - kSystemHead.size() + 2), kSystemHead.substr(2));
  EXPECT_EQ(kept, 0);
}

TEST_F(WmiEventLogsTest, TheWiderWindowAndTheCounter) {
  int kept = 7;  // the caller's counter is added to, never reset
  const std::string text = Run(20, kept);
  EXPECT_NE(text.find("2023.02.12  13:00:00 : lmrqx2 : older than 5 days ; \r\n"),
            std::string::npos);
  EXPECT_EQ(kept, 10);
}

TEST_F(WmiEventLogsTest, SourceRulesOfBothLogs) {
  fake::FakeWmi& wmi = fake::Wmi();
  wmi.results[kApplicationQuery] = {
      Event(2, u"application error", u"20230228101500.000000-000", u"lower case"),
      Event(2, u"Application Hang", u"20230228101600.000000-000", u"hang"),
  };
  wmi.results[kSystemQuery] = {
      Event(4, u"Save Dump", u"20230228120000.000000-000", u"capitals"),
      Event(4, u"lmrqx22", u"20230228120000.000000-000", u"one longer"),
      Event(4, u"LMRGLIDE", u"20230228120000.000000-000", u"display row"),
      Event(4, u"", u"20230228120000.000000-000", u"no source"),
  };
  int kept = 0;
  const std::string text = Run(5, kept);
  EXPECT_EQ(text.find("lower case"), std::string::npos);
  EXPECT_NE(text.find(" : Application Hang : hang ; "), std::string::npos);
  EXPECT_NE(text.find(" : Save Dump : capitals ; "), std::string::npos);
  EXPECT_EQ(text.find("one longer"), std::string::npos);
  EXPECT_NE(text.find(" : LmrGlide : display row ; "), std::string::npos);
  EXPECT_EQ(text.find("no source"), std::string::npos);
  EXPECT_EQ(text.find("WARNING"), std::string::npos);
  EXPECT_EQ(kept, 2);
}

// The classic reading also keeps "Chkdsk" and "DrWatson"; this one does not:
// of type 4 within the 30 days, neither is printed, while the hang between
// them is.
TEST_F(WmiEventLogsTest, ChkdskAndDrWatsonAreNotKeptSources) {
  fake::Wmi().results[kApplicationQuery] = {
      Event(4, u"Chkdsk", u"20230228101500.000000-000", u"volume checked"),
      Event(2, u"Application Hang", u"20230228101600.000000-000", u"hang"),
      Event(4, u"DrWatson", u"20230228101700.000000-000", u"watson report"),
  };
  int kept = 0;
  const std::string text = Run(5, kept);
  const std::string application = text.substr(0, text.find(kSetupHead));
  EXPECT_NE(application.find(" : Application Hang : hang ; \r\n"), std::string::npos) << text;
  for (const char* left : {"Chkdsk", "volume checked", "DrWatson", "watson report"}) {
    EXPECT_EQ(text.find(left), std::string::npos) << left;
  }
}

TEST_F(WmiEventLogsTest, EventsThirtyDaysBackAndInTheFuture) {
  fake::Wmi().results[kApplicationQuery] = {
      Event(1, u"A", u"20230131120000.000000-000", u"distance 30"),
      Event(1, u"B", u"20230202120000.000000-000", u"distance 29"),
      Event(1, u"C", u"20230330120000.000000-000", u"future 29"),
      Event(1, u"D", u"2023", u"short time"),
  };
  int kept = 0;
  const std::string text = Run(5, kept);
  EXPECT_EQ(text.find("distance 30"), std::string::npos);
  EXPECT_NE(text.find("distance 29"), std::string::npos);
  EXPECT_NE(text.find("future 29"), std::string::npos);
  // Now, converted once more as if it were UTC.
  EXPECT_NE(text.find("2023.03.01  10:30:00 : D : short time ; "), std::string::npos);
}

TEST_F(WmiEventLogsTest, LinesStandInReverseOfTheQueryOrder) {
  fake::Wmi().results[kApplicationQuery] = {
      Event(1, u"A", u"20230228120000.000000-000", u"a"),
      Event(1, u"B", u"20230226120000.000000-000", u"b"),
      Event(1, u"C", u"20230227120000.000000-000", u"c"),
  };
  int kept = 0;
  const std::string text = Run(5, kept);
  const size_t a = text.find(" : A : "), b = text.find(" : B : "), c = text.find(" : C : ");
  ASSERT_NE(a, std::string::npos);
  EXPECT_LT(c, b);
  EXPECT_LT(b, a);
}

TEST_F(WmiEventLogsTest, TheProductExecutableGetsItsModulesDescribed) {
  pe_image::Image image;
  pe_image::Entry entry;
  entry.record = pe_image::Nb10(1, 1, "scanlib.pdb");
  image.entries = {entry};
  fake::FileStore().AddFile("C:\\Windows\\system32\\scanlib.dll", pe_image::Build(image));
  fake::Wmi().results[kApplicationQuery] = {
      Event(1, u"Application Error", u"20230228120000.000000-000",
            u"Faulting application LUMORA.EXE, faulting module scanlib.dll"),
      Event(1, u"Application Error", u"20230228120000.000000-000",
            u"Faulting application other.exe, faulting module scanlib.dll"),
  };
  int kept = 0;
  const std::string text = Run(5, kept);
  const size_t described = text.find("* File: C:\\Windows\\system32\\scanlib.dll \r\n");
  ASSERT_NE(described, std::string::npos);
  EXPECT_EQ(text.find("* File:", described + 1), std::string::npos);  // once only
  EXPECT_LT(text.find("LUMORA.EXE"), described);
  // Lines stand newest fetched first: the other event's line comes before.
  EXPECT_LT(text.find("other.exe"), text.find("LUMORA.EXE"));
  EXPECT_EQ(text.find("lumora.exe \r\n"), std::string::npos);  // executables not described
  EXPECT_EQ(fake::MappedFiles().openMappings, 0);
}

// The module a crash of the product names is opened once, where the loader
// would find it, and described from that one open: its version from its own
// bytes, its size and time from the open file. No other call names it.
TEST_F(WmiEventLogsTest, TheFaultingModuleIsOpenedOnceAndDescribedFromThatOpen) {
  const std::string path = "C:\\Windows\\system32\\scanlib.dll";
  pe_image::Image image;
  pe_image::Entry entry;
  entry.record = pe_image::Nb10(1, 1, "scanlib.pdb");
  image.entries = {entry};
  const std::vector<uint8_t> version =
      fake::VersionResourceBytes({{"\\", fake::FixedFileInfoBlock(4, 2, 1803, 7)}});
  image.resources =
      pe_image::VersionResources({{0x409, std::string(version.begin(), version.end())}}).bytes;
  const std::vector<uint8_t> bytes = pe_image::Build(image);
  fake::FileStore().AddFile(path, bytes).lastWrite = fake::FileTimeOf(2023, 2, 1, 8, 0, 0);
  fake::Wmi().results[kApplicationQuery].push_back(
      Event(1, u"Application Error", u"20230228120000.000000-000",
            u"Faulting application LUMORA.EXE, faulting module scanlib.dll"));
  fake::Faults().Clear();
  int kept = 0;
  const std::string text = Run(5, kept);
  EXPECT_NE(text.find("* File: " + path + " \r\n"
                      "Version (major.minor.build.subbuild): 4.2.1803.7   "
                      "Size : " + std::to_string(bytes.size()) + "  bytes;      "
                      "  Modification time : 2023.02.01 09:00:00\r\n"
                      "* Number of entries in debug directory: 1 \n"),
            std::string::npos);
  EXPECT_EQ(fake::MappedFiles().opened, std::vector<std::string>{path});
  // Every call of the areas that reach files or modules.
  std::vector<std::string> fileCalls;
  for (const char* call : fake::Faults().Made()) {
    const std::string area = fake::FaultPoint::AreaOf(call);
    if (area == "disk" || area == "modules" || area == "libraries" || area == "version_resources")
      fileCalls.push_back(call);
  }
  EXPECT_EQ(fileCalls, (std::vector<std::string>{"modules.LoadedModulePath",
                                                 "disk.LoaderSearchFolders", "disk.MapReadOnly",
                                                 "disk.MapReadOnly", "disk.Facts"}));
  EXPECT_EQ(fake::MappedFiles().openMappings, 0);
}

TEST_F(WmiEventLogsTest, TheSetupLinesComeFromTheModernLog) {
  fake::ModernEventLogs().available = true;
  // 2023-02-28 12:00:00 UTC.
  const uint64_t time = 116444736000000000ull + 1677585600ull * 10000000ull;
  fake::ModernEventLogs().channels[u"Setup"] = {{time, u"Servicing", u"Update failed", u"Error"}};
  int kept = 0;
  const std::string text = Run(5, kept);
  EXPECT_NE(text.find("Current date and time: 2023.03.01  09:30:00 \r\n\r\n"
                      "2023.02.28 13:00:00 : Servicing : Update failed\r\n\r\n"),
            std::string::npos);
}

// The driver's retries: one fetch of each event per gathering, and the same
// text as three separate passes.
TEST_F(WmiEventLogsTest, RetriesFetchEachEventOnce) {
  std::vector<fake::WmiProperties> many;
  for (int day = 1; day <= 28; ++day) {
    for (int i = 0; i < 12; ++i) {
      char time[48];  // room for any int the compiler cannot rule out
      std::snprintf(time, sizeof time, "202302%02d%02d0000.000000-000", day, i);
      std::u16string text(time, time + std::strlen(time));
      many.push_back(Event(4, i % 2 ? u"system" : u"KvUsbScan2", text, u"m" + text));
    }
  }
  fake::Wmi().results[kSystemQuery] = many;

  // Separate passes with fresh caches.
  std::vector<std::string> separate;
  std::vector<int> separateCounts;
  for (int days : {5, 10, 20}) {
    int kept = 0;
    separate.push_back(Run(days, kept));
    separateCounts.push_back(kept);
  }
  const long separateFetches = fake::Wmi().nextCalls;

  fake::Wmi().nextCalls = 0;
  WmiEventCache cache;
  for (size_t i = 0; i < 3; ++i) {
    int kept = 0;
    EXPECT_EQ(GetEventLogsInformationWmi(i == 0 ? 5 : i == 1 ? 10 : 20, kept, cache), separate[i]);
    EXPECT_EQ(kept, separateCounts[i]);
  }
  const size_t events = many.size() + fake::Wmi().results[kApplicationQuery].size();
  // One Next per event, and one more per query for its end.
  EXPECT_EQ(fake::Wmi().nextCalls, static_cast<long>(events + 2));
  EXPECT_EQ(separateFetches, 3 * static_cast<long>(events + 2));
  EXPECT_EQ(cache.system.size(), 17u * 12u);  // the events of the widest window only
}

// An old-driver event seen only by the wider windows warns only there, also
// when the three windows share one fetch.
TEST_F(WmiEventLogsTest, TheOldDriverWarningFollowsTheWindowUnderTheCache) {
  const struct {
    const char16_t* time;  // today is 1 March
    bool warns[3];         // with 5, 10 and 20 days
  } kCases[] = {
      // By months of 30 days: 4, 5, 9, 10, 19 and 20 days back.
      {u"20230227120000.000000-000", {true, true, true}},
      {u"20230226120000.000000-000", {false, true, true}},
      {u"20230222120000.000000-000", {false, true, true}},
      {u"20230221120000.000000-000", {false, false, true}},
      {u"20230212120000.000000-000", {false, false, true}},
      {u"20230211120000.000000-000", {false, false, false}},
  };
  for (const auto& entry : kCases) {
    fake::Wmi().results[kSystemQuery] = {
        Event(4, u"System", u"20230228120000.000000-000", u"recent"),
        Event(4, u"KvUsbScan", entry.time, u"old driver"),
    };
    WmiEventCache cache;
    const int windows[] = {5, 10, 20};
    for (int i = 0; i < 3; ++i) {
      int kept = 0;
      const std::string text = GetEventLogsInformationWmi(windows[i], kept, cache);
      const bool warned =
          text.size() >= 48 && text.substr(text.size() - 48) ==
                                   "WARNING. Found old ultrasound scanner drivers.\r\n";
      EXPECT_EQ(warned, entry.warns[i]) << windows[i] << " days, event of "
                                        << std::string(entry.time, entry.time + 8);
      EXPECT_EQ(kept, entry.warns[i] ? 2 : 1) << windows[i];
      int separateKept = 0;
      EXPECT_EQ(Run(windows[i], separateKept), text);
    }
  }
}

// The narrowest window there is: only the events of today.
TEST_F(WmiEventLogsTest, AOneDayWindowThroughAFreshCache) {
  fake::Wmi().results[kSystemQuery] = {
      Event(4, u"System", u"20230301080000.000000-000", u"today"),
      Event(4, u"System", u"20230228080000.000000-000", u"yesterday"),
  };
  WmiEventCache cache;
  int kept = 0;
  const std::string text = GetEventLogsInformationWmi(1, kept, cache);
  EXPECT_NE(text.find(" : System : today ; \r\n"), std::string::npos);
  EXPECT_EQ(text.find("yesterday"), std::string::npos);
  EXPECT_EQ(kept, 1);
}

// Through the report driver: 5, 10 and 20 days, one fetch in all.
TEST_F(WmiEventLogsTest, TheDriverStepUsesOneFetch) {
  report::SectionCollectors collectors;
  auto cache = std::make_shared<WmiEventCache>();
  collectors.eventLogsWmi = [cache](int days, int& kept) {
    return GetEventLogsInformationWmi(days, kept, *cache);
  };
  report::ReportDriver driver(collectors);
  const std::string text = driver.GatherReport(23);
  EXPECT_NE(text.find("older than 5 days"), std::string::npos);  // the 20-day window
  EXPECT_EQ(fake::Wmi().nextCalls, 5 + 4 + 2);
}

}  // namespace

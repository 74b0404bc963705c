// The scanner PC's event logs, the same events as WMI gives them and as the
// classic reader finds their records: a crash of the product in its
// rendering module, a hang of its service, events of the scanner drivers,
// among them one of the older family, a bugcheck, and a failed update in
// the Setup log.
#include <cstdio>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "machines/event_fixtures.h"
#include "machines/pe_image.h"
#include "machines/scanner_pc.h"
#include "platform/fake/fake_event_logs.h"
#include "platform/fake/fake_file_store.h"
#include "platform/fake/fake_libraries.h"
#include "platform/fake/fake_modern_event_log.h"
#include "platform/fake/fake_registry.h"
#include "platform/fake/fake_version_resources.h"
#include "platform/fake/fake_wmi.h"

namespace triage_test {
namespace {

using platform::WmiValue;

constexpr auto kHklm = platform::RegistryRoot::kLocalMachine;
constexpr char kSources[] = "System\\CurrentControlSet\\Services\\EventLog\\";
constexpr char kRenderModule[] = "C:\\Windows\\system32\\LumRender.dll";

struct Event {
  uint16_t type;
  const char* source;
  int month, day, hour, minute, second;  // UTC, 2020
  uint32_t id;
  const char* message;  // the message file's text of `id`, %n for the strings
  std::vector<std::string> strings;
};

// Newest first, as WMI returns them.
const Event kApplicationEvents[] = {
    {1, "Application Error", 4, 22, 13, 3, 11, 1000,
     "Faulting application name: %1, version: %2, time stamp: 0x%3\r\n"
     "Faulting module name: %4, version: %5, time stamp: 0x%6\r\n"
     "Exception code: 0x%7\r\n"
     "Fault offset: 0x%8\r\n"
     "Faulting application path: %9\r\n"
     "Faulting module path: %10",
     {"Lumora.exe", "2.4.1.0", "5e5b8c21", "LumRender.dll", "4.2.1803.7", "5e5b8a10", "c0000005",
      "0001c4d2", "C:\\Program Files\\KORAVEL\\Lumora II\\Lumora.exe",
      "C:\\Windows\\system32\\LumRender.dll"}},
    {4, "VSS", 4, 21, 9, 0, 0, 8224, "The VSS service is shutting down due to idle timeout.", {}},
    {1, "Application Hang", 4, 20, 8, 12, 40, 1002,
     "The program %1 version %2 stopped interacting with Windows and was closed.",
     {"LumoraSvc.exe", "2.4.1.0"}},
    // A message that quotes a warning of the report is no warning of it.
    {4, "Winlogon", 4, 19, 17, 0, 2, 6000, "%1", {"WARNING. Not a 32-bit operating system."}},
    {1, "Application Error", 3, 1, 10, 0, 0, 1005, "Older than the Application window.", {}},
};

const Event kSystemEvents[] = {
    {2, "lmrglide", 4, 23, 6, 0, 5, 7, "The device was removed while in use.", {}},
    {1, "lmrqx2", 4, 23, 5, 59, 58, 12, "The scanner firmware did not answer.", {}},
    {4, "Service Control Manager", 4, 22, 6, 0, 0, 7036, "A service entered the running state.",
     {}},
    {1, "System Error", 4, 21, 5, 10, 2, 1003,
     "The computer has rebooted from a bugcheck. The bugcheck was: 0x%1.", {"000000d1"}},
    {4, "KvUsbScan2", 4, 20, 7, 30, 0, 3, "Scanner %1 started.", {"\\Device\\KvScan0"}},
    {2, "lmrglide", 4, 18, 6, 0, 5, 7, "The device was removed while in use.", {}},
};

// The message with the strings put in, as WMI formats it.
std::u16string Formatted(const Event& event) {
  std::string text = event.message;
  for (size_t n = event.strings.size(); n >= 1; --n) {
    const std::string mark = "%" + std::to_string(n);
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark))
      text.replace(at, mark.size(), event.strings[n - 1]);
  }
  return std::u16string(text.begin(), text.end());
}

std::string WmiTime(const Event& event) {
  char text[32];
  std::snprintf(text, sizeof text, "2020%02d%02d%02d%02d%02d.000000-000", event.month, event.day,
                event.hour, event.minute, event.second);
  return text;
}

fake::WmiProperties WmiEvent(const Event& event) {
  std::vector<std::u16string> strings;
  for (const std::string& s : event.strings) strings.emplace_back(s.begin(), s.end());
  const std::string time = WmiTime(event);
  const std::string source = event.source;
  return {{"EventType", WmiValue::Int32(event.type)},
          {"SourceName", WmiValue::Text(std::u16string(source.begin(), source.end()))},
          {"TimeGenerated", WmiValue::Text(std::u16string(time.begin(), time.end()))},
          {"Message", WmiValue::Text(Formatted(event))},
          {"InsertionStrings", WmiValue::Texts(std::move(strings))}};
}

std::vector<uint8_t> Record(const Event& event) {
  event_fixtures::Record record;
  record.timeGenerated = event_fixtures::Seconds(2020, event.month, event.day, event.hour,
                                                 event.minute, event.second);
  record.eventId = event.id;
  record.eventType = event.type;
  record.source = event.source;
  record.strings = event.strings;
  return event_fixtures::Build(record);
}

// A message module at `path` with the texts of these events.
template <size_t N>
void AddMessageModule(const std::string& path, const Event (&events)[N]) {
  std::map<uint32_t, std::string> messages;
  for (const Event& event : events) messages[event.id] = event.message;
  fake::Libraries().Add(path).resources[{platform::kResourceMessageTable, 1}] =
      event_fixtures::MessageTable(messages);
  fake::FileStore().AddFile(path, "MZ");
}

void DescribeWmiEvents() {
  std::vector<fake::WmiProperties>& application =
      fake::Wmi().results["SELECT * FROM Win32_NTLogEvent WHERE Logfile = 'Application'"];
  for (const Event& event : kApplicationEvents) application.push_back(WmiEvent(event));
  std::vector<fake::WmiProperties>& system =
      fake::Wmi().results["SELECT * FROM Win32_NTLogEvent WHERE Logfile = 'System'"];
  for (const Event& event : kSystemEvents) system.push_back(WmiEvent(event));
}

// The records oldest first, with their sources' message files: Windows'
// own for the Windows sources, the product's for its drivers, which name
// none.
void DescribeClassicEvents() {
  fake::FakeEventLogs& logs = fake::EventLogs();
  for (size_t i = std::size(kApplicationEvents); i-- > 0;)
    logs.LogNamed("Application").narrowRecords.push_back(Record(kApplicationEvents[i]));
  for (size_t i = std::size(kSystemEvents); i-- > 0;)
    logs.LogNamed("System").narrowRecords.push_back(Record(kSystemEvents[i]));
  const std::string windowsModule = "C:\\Windows\\system32\\wer.dll";
  for (const char* source : {"Application Error", "Application Hang", "Winlogon", "VSS"})
    fake::Registry().SetString(kHklm, std::string(kSources) + "Application\\" + source,
                               "EventMessageFile", "%SystemRoot%\\system32\\wer.dll");
  AddMessageModule(windowsModule, kApplicationEvents);
  for (const char* source : {"Service Control Manager", "System Error"})
    fake::Registry().SetString(kHklm, std::string(kSources) + "System\\" + source,
                               "EventMessageFile", "%SystemRoot%\\system32\\netmsg.dll");
  AddMessageModule("C:\\Windows\\system32\\netmsg.dll", kSystemEvents);
  for (const char* source : {"lmrglide", "lmrqx2", "KvUsbScan2"})
    fake::Registry().CreateKey(kHklm, std::string(kSources) + "System\\" + source);
  AddMessageModule("C:\\Program Files\\KORAVEL\\Lumora II\\lmrmsg.dll", kSystemEvents);
}

// The module the crash names, as the loader finds it: its debug directory
// names its symbol file, its version resource the version the crash names.
void DescribeFaultingModule() {
  pe_image::Image image;
  pe_image::Entry codeView;
  codeView.record = pe_image::Rsds(std::string("\x3a\x1f\x52\x9c\x04\x6d\x4e\x11\x9b\x2a\x71\x0e"
                                               "\x85\x3c\x66\xd0",
                                               16),
                                   2, "D:\\build\\lumora\\Release\\LumRender.pdb");
  image.entries = {codeView};
  const std::vector<uint8_t> version =
      fake::VersionResourceBytes({{"\\", fake::FixedFileInfoBlock(4, 2, 1803, 7)}});
  image.resources =
      pe_image::VersionResources({{0x409, std::string(version.begin(), version.end())}}).bytes;
  fake::FileStore().AddFile(kRenderModule, pe_image::Build(image)).lastWrite =
      fake::FileTimeOf(2020, 3, 1, 9, 0, 0);
}

void DescribeSetupEvents() {
  fake::ModernEventLogs().available = true;
  // 10 April 2020, 10:00:00 UTC.
  const uint64_t time = 116444736000000000ull + 1586512800ull * 10000000ull;
  fake::ModernEventLogs().channels[u"Setup"] = {
      {time, u"Microsoft-Windows-Servicing",
       u"Package KB4556799 failed to be changed to the Installed state.", u"Error"}};
}

}  // namespace

void AddWmiEvent(const char* log, uint16_t type, const char* source, int month, int day,
                 const char* message) {
  const Event event{type, source, month, day, 10, 0, 0, 1, message, {}};
  fake::Wmi()
      .results[std::string("SELECT * FROM Win32_NTLogEvent WHERE Logfile = '") + log + "'"]
      .push_back(WmiEvent(event));
}

void DescribeScannerPcEventLogs() {
  DescribeWmiEvents();
  DescribeClassicEvents();
  DescribeFaultingModule();
  DescribeSetupEvents();
}

}  // namespace triage_test

#include "sections/event_logs/wmi_event_logs.h"

#include <algorithm>

#include "config/event_filters.h"
#include "sections/event_logs/event_filters.h"
#include "sections/event_logs/event_time.h"
#include "sections/event_logs/module_description.h"
#include "sections/event_logs/section_head.h"
#include "sections/event_logs/setup_event_log.h"
#include "sections/wmi/wmi_connection.h"
#include "sections/wmi/wmi_properties.h"

namespace sections::event_logs {
namespace {

using sections::wmi::GetPropertyNumber;
using sections::wmi::GetPropertyText;
using sections::wmi::WmiConnection;

constexpr char kApplicationQuery[] = "SELECT * FROM Win32_NTLogEvent WHERE Logfile = 'Application'";
constexpr char kSystemQuery[] = "SELECT * FROM Win32_NTLogEvent WHERE Logfile = 'System'";

// The message and insertion parts of a line, each closed by " ; ".
void AppendDetails(std::string& line, const platform::WmiInstance& event, std::string* message) {
  const std::string text = GetPropertyText(&event, "Message");
  if (!text.empty()) line += text + " ; ";
  const std::string strings = GetPropertyText(&event, "InsertionStrings");
  if (!strings.empty()) line += strings + " ; ";
  if (message) *message = text;
}

void FetchApplication(WmiConnection& wmi, WmiEventCache& cache) {
  cache.application.clear();
  wmi.Query(kApplicationQuery, [&](const platform::WmiInstance& event) {
    const int type = static_cast<int>(GetPropertyNumber(&event, "EventType"));
    const std::string source = GetPropertyText(&event, "SourceName");
    std::string time = GetPropertyText(&event, "TimeGenerated");
    if (!IsWithinDays(time, config::kApplicationDays)) return;
    if (type != 1 && !IsApplicationKeepSource(source)) return;
    std::string line = FormatWmiEventTime(time) + " : " + source + " : ";
    std::string message;
    AppendDetails(line, event, &message);
    if (LowerAscii(message).find(config::kProductExecutable) != std::string::npos) {
      line += DescribeModulesInMessage(message, false);
    }
    line += "\r\n";
    cache.application.push_back({std::move(time), std::move(line), false});
  });
  cache.applicationFetched = true;
}

void FetchSystem(WmiConnection& wmi, WmiEventCache& cache, int coverage) {
  cache.system.clear();
  wmi.Query(kSystemQuery, [&](const platform::WmiInstance& event) {
    const std::string source = GetPropertyText(&event, "SourceName");
    std::string time = GetPropertyText(&event, "TimeGenerated");
    if (!IsWithinDays(time, coverage)) return;
    const std::string lower = LowerAscii(source);
    if (!IsSelectedSystemSource(lower)) return;
    std::string line = FormatWmiEventTime(time) + " : " + SystemDisplayName(lower, source) + " : ";
    AppendDetails(line, event, nullptr);
    line += "\r\n";
    cache.system.push_back({std::move(time), std::move(line), IsOldDriverSource(lower)});
  });
  cache.systemCoverage = coverage;
}

// The kept events inside the window, newest fetched first: each line stands
// in front of the ones fetched before it.
void AppendLines(std::string& block, const std::vector<WmiEventCache::Event>& events, int days,
                 int* selected, bool* oldDriver) {
  size_t size = 0;
  for (const WmiEventCache::Event& event : events) size += event.line.size();
  block.reserve(block.size() + size);
  for (auto event = events.rbegin(); event != events.rend(); ++event) {
    if (!IsWithinDays(event->timeGenerated, days)) continue;
    block += event->line;
    if (selected) ++*selected;
    if (oldDriver && event->oldDriver) *oldDriver = true;
  }
}

// The head and the blank line that follows it here.
std::string HeadWithBlank(const char* titleLine) { return SectionHead(titleLine) + "\r\n"; }

}  // namespace

std::string GetEventLogsInformationWmi(int systemDays, int& keptSystemEvents) {
  WmiEventCache cache;
  return GetEventLogsInformationWmi(systemDays, keptSystemEvents, cache);
}

std::string GetEventLogsInformationWmi(int systemDays, int& keptSystemEvents,
                                       WmiEventCache& cache) {
  const bool fetchSystem = cache.systemCoverage < systemDays;
  WmiConnection wmi;
  if ((!cache.applicationFetched || fetchSystem) && !wmi.Open()) return std::string();

  std::string block = HeadWithBlank("*** Applications Event Log Information ***\r\n");
  if (!cache.applicationFetched) FetchApplication(wmi, cache);
  AppendLines(block, cache.application, config::kApplicationDays, nullptr, nullptr);

  block += "\r\n";
  block += HeadWithBlank("*** Setup Event Log Information ***\r\n");
  if (!cache.setupText) cache.setupText = GetSetupEventLogText();
  block += *cache.setupText;
  block += "\r\n";

  block += HeadWithBlank("*** System Event Log Information ***\r\n");
  if (fetchSystem) FetchSystem(wmi, cache, std::max(systemDays, config::kWidestSystemDays));
  bool oldDriver = false;
  AppendLines(block, cache.system, systemDays, &keptSystemEvents, &oldDriver);
  if (oldDriver) block += "WARNING. Found old ultrasound scanner drivers.\r\n";
  wmi.Close();
  return block;
}

}  // namespace sections::event_logs

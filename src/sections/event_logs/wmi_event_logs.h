// The Application, Setup and System event-log sections through WMI.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sections::event_logs {

// What one gathering fetched from WMI, so that the report driver's retries
// with wider System windows fetch no event twice. Each log keeps only the
// events that could be printed (lines built once), with their times to
// apply the day window again on each call.
class WmiEventCache {
 public:
  struct Event {
    std::string timeGenerated;  // as WMI gave it
    std::string line;           // the whole event line with its CR LF
    bool oldDriver = false;
  };

  bool applicationFetched = false;
  std::vector<Event> application;  // in the order WMI returned them
  std::optional<std::string> setupText;
  int systemCoverage = 0;  // the widest window the kept System events cover
  std::vector<Event> system;
};

// The three sections, or the empty text when WMI cannot be opened.
// `systemDays` is the System log's day window; one is added to
// `keptSystemEvents` for every System event printed.
std::string GetEventLogsInformationWmi(int systemDays, int& keptSystemEvents);
// The same, fetching through `cache`, which lasts one gathering.
std::string GetEventLogsInformationWmi(int systemDays, int& keptSystemEvents,
                                       WmiEventCache& cache);

}  // namespace sections::event_logs

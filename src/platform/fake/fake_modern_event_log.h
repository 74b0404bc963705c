// A modern event log a test fills with rendered events, newest last as
// written; queries in reverse direction give them newest first.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/modern_event_log.h"

namespace fake {

class FakeModernEventLogs : public platform::ModernEventLogs {
 public:
  platform::Result<std::unique_ptr<platform::ModernEventApi>> Load() override;

  bool available = false;  // wevtapi.dll with all seven functions
  bool queryFails = false;
  // Events by channel, in the order they were written.
  std::map<std::u16string, std::vector<platform::ModernEvent>> channels;
  // Rendering the event at this index of the query's order fails (-1: none).
  int failingEvent = -1;
  int loads = 0;
  int openQueries = 0;
  std::vector<uint32_t> queryFlags;
};

FakeModernEventLogs& ModernEventLogs();

}  // namespace fake

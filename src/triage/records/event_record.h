// The first line of an event as a record: time " : " source " : "
// message.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace triage {

struct EventRecord {
  std::string time;  // "yyyy.mm.dd HH:MM:SS"; empty when unreadable
  std::string_view source;
  std::string_view message;  // trimmed
};

// Nothing for a line that does not open an event.
std::optional<EventRecord> ParseEventLine(std::string_view line);

}  // namespace triage

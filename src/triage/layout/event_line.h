// The first line of an event in the event-log sections:
// time " : " source " : " message...
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace triage {

// An event's first line: where its time ends and its source.
struct EventHead {
  size_t timeEnd = 0;
  std::string_view source;
};
std::optional<EventHead> ParseEventHead(std::string_view line);

// The event's source, when `line` opens an event ("yyyy.mm.dd  HH:MM:SS", or
// with one blank as in the Setup log, then " : ").
std::optional<std::string_view> EventSource(std::string_view line);

// "yyyy.mm.dd" and "HH:MM:SS" at the start of `text`, one or two blanks
// between them, as one text that sorts in time order; also read from the
// report's date line after its prefix.
std::optional<std::string> TimeKey(std::string_view text);

}  // namespace triage

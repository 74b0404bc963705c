// The first line of an event in the event-log sections:
// time " : " source " : " message...
#pragma once

#include <optional>
#include <string_view>

namespace triage {

// The event's source, when `line` opens an event ("yyyy.mm.dd  HH:MM:SS", or
// with one blank as in the Setup log, then " : ").
std::optional<std::string_view> EventSource(std::string_view line);

}  // namespace triage

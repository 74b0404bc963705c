#include "triage/layout/event_line.h"

#include "triage/layout/report_texts.h"
#include "triage/layout/text_match.h"

namespace triage {
namespace {

bool IsTime(std::string_view text) {
  if (text.size() < 8) return false;
  for (size_t i = 0; i < 8; ++i) {
    const bool colon = i == 2 || i == 5;
    if (colon ? text[i] != ':' : (text[i] < '0' || text[i] > '9')) return false;
  }
  return true;
}

// Where the time ends, after "yyyy.mm.dd", one or two blanks and "HH:MM:SS".
std::optional<size_t> TimeEnd(std::string_view text) {
  if (!ParseDayStamp(text)) return std::nullopt;
  size_t at = 10;
  if (at < text.size() && text[at] == ' ') ++at;
  if (at < text.size() && text[at] == ' ') ++at;
  if (at == 10 || !IsTime(text.substr(at))) return std::nullopt;
  return at + 8;
}

}  // namespace

std::optional<std::string> TimeKey(std::string_view text) {
  const std::optional<size_t> end = TimeEnd(text);
  if (!end) return std::nullopt;
  // Room for the blank an event's time is shown with.
  std::string key;
  key.reserve(19);
  key.append(text.substr(0, 10)).append(text.substr(*end - 8, 8));
  return key;
}

std::optional<EventHead> ParseEventHead(std::string_view line) {
  const std::optional<size_t> timeEnd = TimeEnd(line);
  if (!timeEnd) return std::nullopt;
  size_t at = *timeEnd;
  const std::string_view separator = kEventFieldSeparator;
  if (line.compare(at, separator.size(), separator) != 0) return std::nullopt;
  at += separator.size();
  const size_t end = line.find(separator, at);
  return EventHead{*timeEnd, end == std::string_view::npos ? line.substr(at) : line.substr(at, end - at)};
}

std::optional<std::string_view> EventSource(std::string_view line) {
  const std::optional<EventHead> head = ParseEventHead(line);
  if (!head) return std::nullopt;
  return head->source;
}

}  // namespace triage

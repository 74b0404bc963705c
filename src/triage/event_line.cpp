#include "triage/event_line.h"

#include "triage/report_texts.h"
#include "triage/text_match.h"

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

}  // namespace

std::optional<std::string_view> EventSource(std::string_view line) {
  if (!ParseDayStamp(line)) return std::nullopt;
  size_t at = 10;
  if (at < line.size() && line[at] == ' ') ++at;
  if (at < line.size() && line[at] == ' ') ++at;
  if (at == 10 || !IsTime(line.substr(at))) return std::nullopt;
  at += 8;
  const std::string_view separator = kEventFieldSeparator;
  if (line.compare(at, separator.size(), separator) != 0) return std::nullopt;
  at += separator.size();
  const size_t end = line.find(separator, at);
  return end == std::string_view::npos ? line.substr(at) : line.substr(at, end - at);
}

}  // namespace triage

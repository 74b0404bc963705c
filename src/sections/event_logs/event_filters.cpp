#include "sections/event_logs/event_filters.h"

#include <algorithm>
#include <cstring>

#include "config/event_filters.h"

namespace sections::event_logs {
namespace {

template <typename Table>
bool InTable(const Table& table, const std::string& name) {
  return std::any_of(std::begin(table), std::end(table),
                     [&](const char* entry) { return name == entry; });
}

}  // namespace

std::string LowerAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

bool IsApplicationKeepSource(const std::string& source) {
  return InTable(config::ApplicationKeepSources, source);
}

bool IsClassicApplicationKeepSource(const std::string& source) {
  return IsApplicationKeepSource(source) ||
         InTable(config::kClassicApplicationExtraSources, source);
}

bool IsSelectedSystemSource(const std::string& lowerSource) {
  return InTable(config::SystemKeepSources, lowerSource) ||
         InTable(config::DriverSources, lowerSource);
}

bool IsOldDriverSource(const std::string& lowerSource) {
  return InTable(config::OldDriverSources, lowerSource);
}

std::string SystemDisplayName(const std::string& lowerSource, const std::string& source) {
  for (const config::DriverDisplayName& row : config::DriverDisplayNames) {
    if (lowerSource == row.source) return row.name;
  }
  return source;
}

}  // namespace sections::event_logs

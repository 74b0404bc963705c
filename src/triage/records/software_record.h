// Installed-software lines as records: name " ; Version: " version
// " ; Install date: " date.
#pragma once

#include <optional>
#include <string_view>

namespace triage {

struct SoftwareRecord {
  std::string_view name;         // before the first field, trimmed; the whole line without one
  std::string_view version;      // up to ";", trimmed
  bool hasVersion = false;
  std::string_view installDate;  // trimmed; empty when not given
};

// Nothing for a blank line.
std::optional<SoftwareRecord> ParseSoftwareLine(std::string_view line);

}  // namespace triage

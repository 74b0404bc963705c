// The operating system's line as a record:
// "OS build: " family ";" ... "Product name: " name.
#pragma once

#include <optional>
#include <string_view>

namespace triage {

struct OsBuildRecord {
  std::string_view family;       // trimmed, up to the first ';'
  std::string_view productName;  // trimmed; empty without its label
};

// Nothing for a line that is not the OS build line.
std::optional<OsBuildRecord> ParseOsBuildLine(std::string_view line);

}  // namespace triage

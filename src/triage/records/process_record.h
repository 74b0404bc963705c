// A line of the running processes as a record: an entry per process, its
// own line, then a line of figures that opens with "^".
#pragma once

#include <optional>
#include <string_view>

namespace triage {

struct ProcessRecord {
  bool figures = false;   // the entry's line of figures
  std::string_view text;  // trimmed; of a line of figures, what follows "^"
};

// Nothing for a blank line.
std::optional<ProcessRecord> ParseProcessLine(std::string_view line);

}  // namespace triage

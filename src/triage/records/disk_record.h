// The logical disks' and the memory's lines as records:
// "HDD %s  -> Size: %I64d MB  Free: %I64d MB" and "RAM Total: %ld MB".
#pragma once

#include <optional>
#include <string_view>

namespace triage {

struct DiskRecord {
  std::string_view drive;  // trimmed
  long long sizeMegabytes = 0;
  long long freeMegabytes = 0;
};

// Nothing for a line that is not a drive's, or whose figures are no numbers.
std::optional<DiskRecord> ParseDiskLine(std::string_view line);

// The total of a "RAM Total: " line, in MB.
std::optional<long long> ParseRamTotal(std::string_view line);

}  // namespace triage

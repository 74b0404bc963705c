// The order of the critical findings on a report's page: the cause before
// what it causes, so that the engineer reads the first one and fixes that.
// A cut report comes first (its end hides the rest); the product missing,
// then its driver, then the scanner and the device problems that follow
// from a missing driver; then the crashes, then the PC's own faults.
// Codes not named here follow in the order the report gives them.
#pragma once

#include <array>

namespace config {

constexpr std::array<const char*, 16> kCriticalOrder = {{
    "report.cut",
    "product.not-installed",
    "driver.missing",
    "driver.old",
    "scanner.missing",
    "device.problem",
    "file.missing",
    "file.load-failed",
    "event.bugcheck",
    "event.hardware-fatal",
    "event.crash",
    "event.hang",
    "event.code-integrity",
    "dump.recent",
    "disk.low",
    "memory.low",
}};

}  // namespace config

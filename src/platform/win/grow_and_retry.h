// The "buffer too small, ask again" loop of the Windows calls that report an
// insufficient buffer. Plain C++, so that the rule itself is tested natively.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/win32_errors.h"

namespace platform::win {

enum class Growth {
  // The call names the size it needs (SetupDi properties, ReadEventLogW, the
  // registry's RegQueryValueExW).
  kReportedSize,
  // The call names no size; the buffer grows tenfold (FormatMessageW,
  // EvtFormatMessage, ExpandEnvironmentStringsForUserW).
  kTenfold,
};

// What one attempt of the call gave.
struct Attempt {
  uint32_t error = 0;  // 0 on success
  size_t needed = 0;   // the size the call reported, for kReportedSize
};

// Calls `attempt(capacity)` with `initial` first, then grows while the call
// reports a too small buffer, up to `bound`; `attempt` sizes its own buffer
// to the capacity it is given. Gives the last attempt: a buffer that would
// have to pass `bound`, or a size that is no larger than the one just tried,
// ends the loop with the call's error.
template <typename Call>
Attempt GrowAndRetry(size_t initial, Growth growth, size_t bound, Call&& attempt) {
  size_t capacity = initial;
  for (;;) {
    const Attempt result = attempt(capacity);
    if (result.error != kErrorInsufficientBuffer && result.error != kErrorMoreData) {
      return result;
    }
    size_t next = 0;
    if (growth == Growth::kReportedSize) {
      next = result.needed;
    } else {
      if (capacity > bound / 10) return result;
      next = capacity * 10;
    }
    // A size that does not grow (an empty first buffer grown tenfold, too)
    // would ask the same question for ever.
    if (next <= capacity || next > bound) return result;
    capacity = next;
  }
}

}  // namespace platform::win

// The "buffer too small, ask again" loop of the Windows calls that report an
// insufficient buffer. Plain C++, so that the rule itself is tested natively.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/result.h"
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

// Calls `attempt(capacity)`, which gives a Sized (its value or the call's
// error, and the size the call reported: Sized<Done> when it has no value of
// its own), with `initial` first, then grows while the call
// reports a too small buffer, up to `bound`; `attempt` sizes its own buffer
// to the capacity it is given. Gives the last attempt: a buffer that would
// have to pass `bound`, or a size that is no larger than the one just tried,
// ends the loop with the call's error.
template <typename Call>
auto GrowAndRetry(size_t initial, Growth growth, size_t bound, Call&& attempt)
    -> decltype(attempt(initial)) {
  size_t capacity = initial;
  for (;;) {
    auto result = attempt(capacity);
    if (result.error() != kErrorInsufficientBuffer && result.error() != kErrorMoreData) {
      return result;
    }
    size_t next = 0;
    if (growth == Growth::kReportedSize) {
      next = result.needed();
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

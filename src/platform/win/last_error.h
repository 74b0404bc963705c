// The error code of a Windows call that has just failed.
#pragma once

#include <windows.h>

#include <cstdint>

#include "platform/win32_errors.h"

namespace platform::win {

// GetLastError after a failed call. A call that fails without setting a code
// gets ERROR_INVALID_FUNCTION, the code such a failure has always been
// reported with, so that it never reads as success.
inline uint32_t LastError() {
  const DWORD error = ::GetLastError();
  return error != ERROR_SUCCESS ? static_cast<uint32_t>(error) : kErrorInvalidFunction;
}

}  // namespace platform::win

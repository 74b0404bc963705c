// COM's results (HRESULT), a numbering of their own: a COM call fails with
// an HResult, never with a Win32 code, and the compiler holds the two apart.
#pragma once

#include <cstdint>

#include "platform/result.h"

namespace platform {

// The HRESULT's 32 bits; only its failures (the top bit set) are carried.
enum class HResult : uint32_t {};

constexpr HResult kEFail{0x80004005};  // E_FAIL

// A Win32 code as COM carries it (HRESULT_FROM_WIN32), for a COM-shaped call
// that fails in a Win32 step, such as loading its library.
constexpr HResult HResultFromWin32(uint32_t error) {
  return HResult{error == 0 ? 0u : 0x80070000u | (error & 0xFFFFu)};
}

// An HRESULT of 1 is S_FALSE, a success: an unnamed failure is E_FAIL.
template <>
struct UnnamedFailure<HResult> {
  static constexpr HResult kCode = kEFail;
};

template <typename T>
using ComResult = Result<T, HResult>;
using ComStatus = StatusOf<HResult>;

}  // namespace platform

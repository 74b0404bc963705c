// What a platform call gives: its value, or the error code that
// GetLastError (or the call's own status) reported instead.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <type_traits>
#include <utility>

namespace platform {

constexpr uint32_t kNoError = 0;

// The error of a result is a Win32 code (uint32_t, the names of
// win32_errors.h) unless the call speaks a numbering of its own: the
// configuration manager's CONFIGRET (platform::ConfigRet), COM's HRESULT
// (platform::HResult). Those are enum classes, so that the compiler keeps
// each numbering apart: a CONFIGRET is never passed, compared or stored as
// a Win32 code. Zero is success in every one of them.
//
// What a release build reports a failure without its code as: 1, unless
// the numbering names another (an HRESULT of 1 is a success).
template <typename E>
struct UnnamedFailure {
  static constexpr E kCode = static_cast<E>(1);
};

// The number an error code of any numbering carries, for a message that
// shows it or a check against the system's headers.
template <typename E>
constexpr auto ErrorNumber(E error) {
  if constexpr (std::is_enum_v<E>) {
    return static_cast<std::underlying_type_t<E>>(error);
  } else {
    return error;
  }
}

template <typename T, typename E = uint32_t>
class [[nodiscard]] Result {
 public:
  static Result Ok(T value) { return Result(OkTag(), std::move(value)); }
  // A failure always carries a code, so that callers can tell it from
  // success: zero here is a fault of the caller (the Windows side names
  // a call that failed without a code before it gets here).
  static Result Fail(E error) { return Result(FailTag(), error); }

  explicit operator bool() const { return value_.has_value(); }
  bool ok() const { return value_.has_value(); }
  // The error code of a failed call; zero (kNoError) for a value.
  E error() const { return error_; }

  // The value of a call that succeeded; asking a failure for its value is a
  // fault of the caller, stopped here in debug builds.
  const T& value() const& { return Checked(); }
  T& value() & { return Checked(); }
  T&& value() && { return std::move(Checked()); }
  const T* operator->() const { return &Checked(); }
  T* operator->() { return &Checked(); }
  const T& operator*() const& { return Checked(); }
  T& operator*() & { return Checked(); }
  T value_or(T fallback) const& { return value_ ? *value_ : std::move(fallback); }

 private:
  // Tagged, so that a Result<uint32_t> still tells a value from an error code.
  struct OkTag {};
  struct FailTag {};
  Result(OkTag, T value) : value_(std::move(value)) {}
  const T& Checked() const {
    assert(value_.has_value() && "Result has no value: the call failed");
    return *value_;
  }
  T& Checked() {
    assert(value_.has_value() && "Result has no value: the call failed");
    return *value_;
  }
  // A release build still reports such a failure as one.
  Result(FailTag, E error) : error_(error == E{} ? UnnamedFailure<E>::kCode : error) {
    assert(error != E{} && "a failure needs its error code");
  }

  std::optional<T> value_;
  E error_{};
};

// A call that gives no value, only success or its error code.
template <typename E>
class [[nodiscard]] StatusOf {
 public:
  static StatusOf Ok() { return StatusOf(E{}); }
  // As for Result::Fail, zero is no failure's code.
  static StatusOf Fail(E error) {
    assert(error != E{} && "a failure needs its error code");
    return StatusOf(error == E{} ? UnnamedFailure<E>::kCode : error);
  }

  explicit operator bool() const { return error_ == E{}; }
  bool ok() const { return error_ == E{}; }
  E error() const { return error_; }

 private:
  explicit StatusOf(E error) : error_(error) {}
  E error_;
};

// A call that gives no value, only success or its Win32 error code.
using Status = StatusOf<uint32_t>;

// A call that also reports the size it needs (the registry's value size,
// SetupDi's required size, the bytes an event log read wants): its value or
// its Win32 error, and that size in both cases. It is what one attempt of
// win::GrowAndRetry gives, too.
template <typename T>
class [[nodiscard]] Sized : public Result<T> {
 public:
  static Sized Ok(T value, size_t needed) { return Sized(Result<T>::Ok(std::move(value)), needed); }
  static Sized Fail(uint32_t error, size_t needed) {
    return Sized(Result<T>::Fail(error), needed);
  }
  // The size the call asked for; 0 when it named none.
  size_t needed() const { return needed_; }

 private:
  Sized(Result<T> result, size_t needed) : Result<T>(std::move(result)), needed_(needed) {}
  size_t needed_;
};

// What a sized call with no value of its own gives: success or its error.
struct Done {};

}  // namespace platform

// What a platform call gives: its value, or the Win32 error code that
// GetLastError (or the call's own status) reported instead.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

namespace platform {

constexpr uint32_t kNoError = 0;

template <typename T>
class [[nodiscard]] Result {
 public:
  static Result Ok(T value) { return Result(OkTag(), std::move(value)); }
  // A failure always carries a code, so that callers can tell it from
  // success: kNoError here is a fault of the caller (the Windows side names
  // a call that failed without a code before it gets here).
  static Result Fail(uint32_t error) { return Result(FailTag(), error); }

  explicit operator bool() const { return value_.has_value(); }
  bool ok() const { return value_.has_value(); }
  // The error code of a failed call; kNoError for a value.
  uint32_t error() const { return error_; }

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
  Result(FailTag, uint32_t error) : error_(error == kNoError ? 1u : error) {
    assert(error != kNoError && "a failure needs its error code");
  }

  std::optional<T> value_;
  uint32_t error_ = kNoError;
};

// A call that gives no value, only success or its error code.
class [[nodiscard]] Status {
 public:
  static Status Ok() { return Status(kNoError); }
  // As for Result::Fail, kNoError is no failure's code.
  static Status Fail(uint32_t error) {
    assert(error != kNoError && "a failure needs its error code");
    return Status(error == kNoError ? 1u : error);
  }

  explicit operator bool() const { return error_ == kNoError; }
  bool ok() const { return error_ == kNoError; }
  uint32_t error() const { return error_; }

 private:
  explicit Status(uint32_t error) : error_(error) {}
  uint32_t error_;
};

// A call that also reports the size it needs (the registry's value size,
// SetupDi's required size, the bytes an event log read wants): its value or
// its error, and that size in both cases. It is what one attempt of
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

// What a platform call gives: its value, or the Win32 error code that
// GetLastError (or the call's own status) reported instead.
#pragma once

#include <cassert>
#include <cstdint>
#include <optional>
#include <utility>

namespace platform {

constexpr uint32_t kNoError = 0;

template <typename T>
class [[nodiscard]] Result {
 public:
  static Result Ok(T value) { return Result(OkTag(), std::move(value)); }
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
  // A failure always carries a code, so that callers can tell it from success.
  Result(FailTag, uint32_t error) : error_(error == kNoError ? 1u : error) {}

  std::optional<T> value_;
  uint32_t error_ = kNoError;
};

// A call that gives no value, only success or its error code.
class [[nodiscard]] Status {
 public:
  static Status Ok() { return Status(kNoError); }
  static Status Fail(uint32_t error) { return Status(error == kNoError ? 1u : error); }

  explicit operator bool() const { return error_ == kNoError; }
  bool ok() const { return error_ == kNoError; }
  uint32_t error() const { return error_; }

 private:
  explicit Status(uint32_t error) : error_(error) {}
  uint32_t error_;
};

}  // namespace platform

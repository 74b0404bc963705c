// Environment variables in paths: ExpandEnvironmentStringsA, and
// ExpandEnvironmentStringsForUserW (no user token) for UTF-16 texts.
#pragma once

#include <cstdint>
#include <string>

#include "platform/result.h"
#include "platform/win32_errors.h"

namespace platform {

constexpr uint32_t kMostExpandedCharacters = 1u << 20;
// The largest narrow expansion ExpandEnvironmentStringsA gives, its NUL
// included: its buffers are limited to 32K.
constexpr uint32_t kMostExpandedNarrowCharacters = 32768;

class Environment {
 public:
  virtual ~Environment() = default;
  // `text` with each %NAME% of a defined variable replaced by its value;
  // undefined ones stay as written. Fails with kErrorInsufficientBuffer when
  // the expansion with its NUL passes kMostExpandedNarrowCharacters.
  virtual Result<std::string> ExpandStrings(const std::string& text) = 0;
  // The same for a UTF-16 text, without a user token: the system's
  // variables (under Wine, the process's). Buffer of twice the text's characters, ten times
  // larger while the call reports it too small, up to kMostExpandedCharacters
  // (kErrorInsufficientBuffer past it).
  virtual Result<std::u16string> ExpandForUser(const std::u16string& text) = 0;
};

Environment& GetEnvironment();

}  // namespace platform

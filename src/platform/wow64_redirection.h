// File-system redirection of a 32-bit program on 64-bit Windows:
// Wow64DisableWow64FsRedirection and Wow64RevertWow64FsRedirection, found in
// kernel32.dll of the system folder with GetProcAddress.
#pragma once

#include <memory>

#include "platform/result.h"

namespace platform {

// Redirection stays off while this lives; the destructor reverts it with the
// value the disabling kept.
class RedirectionOff {
 public:
  virtual ~RedirectionOff() = default;
  RedirectionOff() = default;
  RedirectionOff(const RedirectionOff&) = delete;
  RedirectionOff& operator=(const RedirectionOff&) = delete;
};

class Wow64Redirection {
 public:
  virtual ~Wow64Redirection() = default;
  // Turns redirection off for this thread; fails when the system lacks
  // either function (kErrorProcNotFound: a 32-bit Windows) or the disabling
  // fails (a 64-bit build).
  virtual Result<std::unique_ptr<RedirectionOff>> TurnOff() = 0;
};

Wow64Redirection& GetWow64Redirection();

}  // namespace platform

// File-system redirection of the test's 64-bit machine.
#pragma once

#include "platform/wow64_redirection.h"

namespace fake {

class FakeWow64Redirection : public platform::Wow64Redirection {
 public:
  platform::Result<std::unique_ptr<platform::RedirectionOff>> TurnOff() override;

  // The system has both functions (a 64-bit Windows).
  bool available = true;
  // Redirection is off now: the native folders show (fake_file_system.h).
  bool off = false;
  int disables = 0;
  int reverts = 0;
};

FakeWow64Redirection& Wow64Redirection();

}  // namespace fake

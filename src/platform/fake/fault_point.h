// One numbered sequence of the calls made through the fake platform, so that
// a test can make any one call fail, or that call and every later call of the
// same area (a registry that breaks for good, a disk that goes away). A
// failing call gives what the call gives on Windows when it fails in its
// commonest way; that is stated at each call's hook.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fake {

class FaultPoint {
 public:
  enum class Mode {
    kOnce,        // only the call numbered `call` fails
    kPersistent,  // that call and every later call of its area fail
  };

  // Counts one call, named "area.Operation" (a string literal); true when
  // the plan makes it fail.
  bool Fails(const char* call);

  // Numbers the calls from 1 again and fails call `call` (0: none).
  void Plan(uint64_t call, Mode mode = Mode::kOnce);
  // Calls made since the last Plan or Clear.
  uint64_t Calls() const { return calls_; }
  // The name of each call made, in order: Made()[n - 1] is call n. Only the
  // first kRecordedCalls are kept, so that a loop that never ends spins in
  // its test's time bound instead of filling the machine's memory.
  static constexpr uint64_t kRecordedCalls = 1u << 20;
  const std::vector<const char*>& Made() const { return made_; }
  // No plan, no calls.
  void Clear();

  // The area of a call's name: the part before its first full stop.
  static std::string AreaOf(const char* call);

 private:
  uint64_t calls_ = 0;
  uint64_t failing_ = 0;
  Mode mode_ = Mode::kOnce;
  std::string brokenArea_;  // once a persistent fault has struck
  std::vector<const char*> made_;
};

FaultPoint& Faults();

// The hook at each fake entry point, with the call's commonest failure:
//   if (CallFails("registry.OpenKey")) return Opened::Fail(platform::kErrorAccessDenied);
inline bool CallFails(const char* call) { return Faults().Fails(call); }

}  // namespace fake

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

// What the hooks give, as Windows reports the commonest failure of each call.
constexpr uint32_t kFaultFileNotFound = 2;       // ERROR_FILE_NOT_FOUND
constexpr uint32_t kFaultMapiFailure = 2;        // MAPI_E_FAILURE
constexpr uint32_t kFaultAccessDenied = 5;       // ERROR_ACCESS_DENIED
constexpr uint32_t kFaultNotEnoughMemory = 8;    // ERROR_NOT_ENOUGH_MEMORY
constexpr uint32_t kFaultNotReady = 21;          // ERROR_NOT_READY
constexpr uint32_t kFaultReadFault = 30;         // ERROR_READ_FAULT
constexpr uint32_t kFaultGenFailure = 31;        // ERROR_GEN_FAILURE
constexpr uint32_t kFaultInvalidParameter = 87;  // ERROR_INVALID_PARAMETER
constexpr uint32_t kFaultModNotFound = 126;      // ERROR_MOD_NOT_FOUND
constexpr uint32_t kFaultProcNotFound = 127;     // ERROR_PROC_NOT_FOUND
constexpr uint32_t kFaultNoUnicodeTranslation = 1113;  // ERROR_NO_UNICODE_TRANSLATION
constexpr uint32_t kFaultCrFailure = 0x13;       // CR_FAILURE
constexpr uint32_t kFaultCrNoSuchDevnode = 0x0D; // CR_NO_SUCH_DEVNODE
constexpr uint32_t kFaultCrNoSuchValue = 0x25;   // CR_NO_SUCH_VALUE
constexpr uint32_t kFaultEFail = 0x80004005;     // E_FAIL
constexpr uint32_t kFaultWsaNetworkDown = 10050; // WSAENETDOWN
constexpr uint32_t kFaultWsaHostNotFound = 11001;  // WSAHOST_NOT_FOUND
constexpr uint32_t kFaultWsaSystemNotReady = 10091;  // WSASYSNOTREADY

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
  // The name of each call made, in order: made()[n - 1] is call n.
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

// The hook at each fake entry point:
//   if (fake::CallFails("registry.OpenKey")) return Opened::Fail(kErrorAccessDenied);
inline bool CallFails(const char* call) { return Faults().Fails(call); }

}  // namespace fake

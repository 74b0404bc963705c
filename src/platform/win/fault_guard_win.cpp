// The fault guard on Windows. MSVC has __try/__except for it. MinGW's i686 GCC
// has neither __try nor table-based unwinding (its C++ exceptions unwind with
// DWARF), so the guard registers an x86 exception handler frame of its own
// and, on a fault, unwinds the system's handler frames above it and jumps
// back to the point saved when the piece started.
#include <windows.h>

#include "platform/fault_guard.h"

namespace platform {
namespace {

// Wine's functions that exist only as names raise this.
constexpr DWORD kUnimplementedFunction = 0x80000100;

bool IsPieceFault(DWORD code) {
  switch (code) {
    case EXCEPTION_ACCESS_VIOLATION:
    case EXCEPTION_IN_PAGE_ERROR:
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
    case EXCEPTION_INT_OVERFLOW:  // the x86 division of the lowest int by -1
    case EXCEPTION_FLT_DIVIDE_BY_ZERO:
    case EXCEPTION_ILLEGAL_INSTRUCTION:
    case EXCEPTION_PRIV_INSTRUCTION:
    case kUnimplementedFunction:
      return true;
    default:
      return false;
  }
}

}  // namespace

#if defined(_MSC_VER)

bool RunFaultGuarded(GuardedPiece piece, void* context) {
  __try {
    piece(context);
  } __except (IsPieceFault(GetExceptionCode()) ? EXCEPTION_EXECUTE_HANDLER
                                                : EXCEPTION_CONTINUE_SEARCH) {
    return false;
  }
  return true;
}

#elif defined(__i386__)

namespace {

// The registration the system walks (its first two words: the next
// registration and the handler), then where to resume after a fault.
struct GuardFrame {
  EXCEPTION_REGISTRATION_RECORD registration;
  void* resume[5];  // __builtin_setjmp's buffer
};

// The thread's innermost registration: the first word of its thread block.
EXCEPTION_REGISTRATION_RECORD* TopRegistration() {
  EXCEPTION_REGISTRATION_RECORD* top;
  __asm__ __volatile__("movl %%fs:0, %0" : "=r"(top));
  return top;
}

void SetTopRegistration(EXCEPTION_REGISTRATION_RECORD* top) {
  __asm__ __volatile__("movl %0, %%fs:0" : : "r"(top) : "memory");
}

// RtlUnwind on x86 does not keep ebx, esi and edi, where the compiler may
// have kept the frame: the frame crosses the call in memory. The gathering
// has one thread.
GuardFrame* volatile landingFrame = nullptr;

EXCEPTION_DISPOSITION NTAPI OnException(EXCEPTION_RECORD* record, void* establisher, CONTEXT*,
                                        void*) {
  if ((record->ExceptionFlags & (EXCEPTION_UNWINDING | EXCEPTION_EXIT_UNWIND)) != 0 ||
      !IsPieceFault(record->ExceptionCode))
    return ExceptionContinueSearch;
  landingFrame = static_cast<GuardFrame*>(establisher);
  // The handler frames the faulted code had registered (a system library's
  // __finally that releases a lock) run their unwinding; the guard's own
  // registration is left on top.
  ::RtlUnwind(establisher, nullptr, record, nullptr);
  __builtin_longjmp(landingFrame->resume, 1);
}

// Kept apart from the function that saves the resume point: C++ exceptions
// leave through here and take the registration off on their way.
__attribute__((noinline)) void RunRegistered(GuardedPiece piece, void* context, GuardFrame& frame) {
  try {
    piece(context);
  } catch (...) {
    SetTopRegistration(frame.registration.Next);
    throw;
  }
}

}  // namespace

bool RunFaultGuarded(GuardedPiece piece, void* context) {
  GuardFrame frame = {};
  frame.registration.Next = TopRegistration();
  frame.registration.Handler = OnException;
  if (__builtin_setjmp(frame.resume) != 0) {
    // Back from a fault: the unwinding left this registration on top.
    SetTopRegistration(frame.registration.Next);
    return false;
  }
  SetTopRegistration(&frame.registration);
  RunRegistered(piece, context, frame);
  SetTopRegistration(frame.registration.Next);
  return true;
}

#else
#error "The fault guard needs __try/__except or the x86 handler frames."
#endif

}  // namespace platform

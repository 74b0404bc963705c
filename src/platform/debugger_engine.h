// The Windows debugger engine: dbgeng.dll of the system folder, its
// DebugCreate entry, IDebugClient (SetOutputCallbacks, OpenDumpFile,
// EndSession), IDebugControl (Execute, WaitForEvent, SetInterrupt) and
// IDebugSymbols. COM is initialised for the length of a session.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/hresult.h"
#include "platform/result.h"

namespace platform {

// What an interrupted call of the engine gives.
constexpr HResult kEPending{0x8000000A};  // E_PENDING

// Receives the engine's output (IDebugOutputCallbacks::Output).
class DebugOutputSink {
 public:
  virtual ~DebugOutputSink() = default;
  virtual void Output(uint32_t mask, const std::string& text) = 0;
};

// One engine client with its control and symbols interfaces. The destructor
// clears the output callbacks, ends the session passively (DEBUG_END_PASSIVE),
// releases the interfaces, frees the engine and uninitialises COM.
class DebugSession {
 public:
  virtual ~DebugSession() = default;
  DebugSession() = default;
  DebugSession(const DebugSession&) = delete;
  DebugSession& operator=(const DebugSession&) = delete;

  // SetOutputCallbacks; null discards the output. The sink must outlive its
  // use by the session. Each call fails with the engine's HRESULT.
  virtual ComStatus SetOutputSink(DebugOutputSink* sink) = 0;
  // Execute with DEBUG_OUTCTL_THIS_CLIENT and default flags.
  virtual ComStatus Execute(const std::string& command) = 0;
  virtual ComStatus OpenDumpFile(const std::string& path) = 0;
  // WaitForEvent with no flags and no time-out of its own.
  virtual ComStatus WaitForEvent() = 0;
  // From now on, after `milliseconds` a watchdog interrupts whatever the
  // engine is doing (IDebugControl::SetInterrupt); the call under way then
  // fails and every later one should be given up. Fails with its Win32 code
  // when the timer cannot be made: the session then has no watchdog.
  virtual Status InterruptAfter(uint32_t milliseconds) = 0;
  // Whether the watchdog has interrupted the engine.
  virtual bool Interrupted() const = 0;
};

class DebuggerEngine {
 public:
  virtual ~DebuggerEngine() = default;
  // Initialises COM single-threaded, loads the engine from the system folder,
  // creates a client and queries its control and symbols interfaces. Fails
  // when any of these does, with the HRESULT (a library that cannot be
  // loaded: its Win32 code as an HRESULT, HResultFromWin32).
  virtual ComResult<std::unique_ptr<DebugSession>> Open() = 0;
};

DebuggerEngine& GetDebuggerEngine();

}  // namespace platform

// A debugger engine that answers each command from the dump it has open.
// Every call is recorded; a dump may hang until the watchdog interrupts it,
// which moves the fake clock on by the watchdog's time.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/debugger_engine.h"

namespace fake {

class FakeDebuggerEngine : public platform::DebuggerEngine {
 public:
  struct Dump {
    bool opens = true;  // OpenDumpFile succeeds
    bool waits = true;  // WaitForEvent succeeds
    // Output per command; a command not listed prints "<command> output\n".
    std::map<std::string, std::string> outputs;
    // "wait" or a command: that call hangs until interrupted.
    std::string hangsAt;
  };

  platform::ComResult<std::unique_ptr<platform::DebugSession>> Open() override;
  // The dump at `path`, added if need be.
  Dump& AddDump(const std::string& path);

  bool openFails = false;
  // The watchdog's timer cannot be made (CreateTimerQueueTimer fails).
  bool watchdogFails = false;
  // Every call of every session, in order: "open <path>", "wait",
  // "execute <command>", "sink on", "sink off", "end".
  std::vector<std::string> calls;
  // Sessions open now, and how many were opened.
  int openSessions = 0;
  int sessions = 0;
  // The watchdog times asked for, in order.
  std::vector<uint32_t> watchdogTimes;

 private:
  friend class FakeDebugSession;
  std::map<std::string, Dump> dumps_;  // by normal path
};

FakeDebuggerEngine& DebuggerEngine();

}  // namespace fake

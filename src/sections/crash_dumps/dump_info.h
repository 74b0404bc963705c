// The analysis of one crash dump by the debugger engine.
#pragma once

#include <cstdint>
#include <string>

#include "sections/crash_dumps/str_debug_output_callback.h"

namespace sections::crash_dumps {

class DumpInfo {
 public:
  // The engine is interrupted when one analysis takes longer than
  // `timeLimitMs`.
  explicit DumpInfo(uint32_t timeLimitMs);
  virtual ~DumpInfo();
  DumpInfo(const DumpInfo&) = delete;
  DumpInfo& operator=(const DumpInfo&) = delete;

  // The engine's output for the dump between two separator lines: the stop
  // data and stack of a kernel dump, the faulting thread's stack of a
  // user-mode dump. Empty when the analysis cannot start or is interrupted.
  std::string AnalyzeDump(const std::string& dumpPath, const std::string& imagePath,
                          const std::string& symbolPath, bool kernelDump);

 private:
  StrDebugOutputCallback callback_;
  uint32_t timeLimitMs_;
};

}  // namespace sections::crash_dumps

// Tool-help snapshots: CreateToolhelp32Snapshot with TH32CS_SNAPPROCESS and
// TH32CS_SNAPMODULE, Process32First, Process32Next, Module32First.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/result.h"

namespace platform {

// The fields of a PROCESSENTRY32 (narrow form) the report uses.
struct ProcessEntry {
  uint32_t processId = 0;
  uint32_t threadCount = 0;
  std::string exeFile;  // the executable's file name
};

class ProcessSnapshots {
 public:
  virtual ~ProcessSnapshots() = default;
  // Every process in a snapshot of the system, in the snapshot's order; the
  // snapshot is closed before this returns. Fails when no snapshot can be
  // taken; empty when Process32First finds no entry.
  virtual Result<std::vector<ProcessEntry>> Processes() = 0;
  // The szExePath of the first entry of a module snapshot of the process:
  // its executable. Fails when the snapshot cannot be taken (a process gone,
  // one of another user, a 64-bit process seen from a 32-bit one) or holds
  // no module.
  virtual Result<std::string> FirstModulePath(uint32_t processId) = 0;
};

ProcessSnapshots& GetProcessSnapshots();

}  // namespace platform

// Looking into other processes: OpenProcess, GetProcessMemoryInfo,
// GetProcessHandleCount, GetGuiResources, EnumProcesses, EnumProcessModules,
// GetModuleFileNameExA, CloseHandle.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/result.h"

namespace platform {

constexpr uint32_t kGuiGdiObjects = 0;   // GR_GDIOBJECTS
constexpr uint32_t kGuiUserObjects = 1;  // GR_USEROBJECTS

// The fields of a PROCESS_MEMORY_COUNTERS the report uses, in bytes.
struct ProcessMemory {
  uint32_t workingSetSize = 0;
  uint32_t peakWorkingSetSize = 0;
};

// A process opened with PROCESS_QUERY_INFORMATION | PROCESS_VM_READ; its
// handle is closed on destruction.
class OpenedProcess {
 public:
  virtual ~OpenedProcess() = default;
  OpenedProcess() = default;
  OpenedProcess(const OpenedProcess&) = delete;
  OpenedProcess& operator=(const OpenedProcess&) = delete;

  // GetProcessMemoryInfo with a record of 40 bytes.
  virtual Result<ProcessMemory> Memory() = 0;
  virtual Result<uint32_t> HandleCount() = 0;
  // GetGuiResources of kGuiGdiObjects or kGuiUserObjects; a count of 0 with
  // a code set is its failure.
  virtual Result<uint32_t> GuiObjects(uint32_t kind) = 0;
  // EnumProcessModules with room for 1024 modules, then GetModuleFileNameExA
  // of the first into 260 characters. Fails when there is no module or the
  // name cannot be read.
  virtual Result<std::string> FirstModuleFileName() = 0;
};

class ProcessStatus {
 public:
  virtual ~ProcessStatus() = default;
  virtual Result<std::unique_ptr<OpenedProcess>> Open(uint32_t processId) = 0;
  // EnumProcesses with room for `capacity` ids: at most that many, in the
  // list's order.
  virtual Result<std::vector<uint32_t>> ProcessIds(size_t capacity) = 0;
};

ProcessStatus& GetProcessStatus();

}  // namespace platform

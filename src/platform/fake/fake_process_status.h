// What the test's processes show to a program that opens them.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/process_status.h"

namespace fake {

class FakeProcessStatus : public platform::ProcessStatus {
 public:
  struct Process {
    std::optional<platform::ProcessMemory> memory;  // unset: the query fails
    std::optional<uint32_t> handles;                // unset: the query fails
    uint32_t userObjects = 0;
    uint32_t gdiObjects = 0;
    std::optional<std::string> firstModule;  // unset: no module can be listed
  };

  platform::Result<std::unique_ptr<platform::OpenedProcess>> Open(uint32_t processId) override;
  platform::Result<std::vector<uint32_t>> ProcessIds(size_t capacity) override;

  // The processes that can be opened, by id.
  std::map<uint32_t, Process> processes;
  // What EnumProcesses lists; unset: it fails.
  std::optional<std::vector<uint32_t>> ids = std::vector<uint32_t>();
  // Opening this process runs out of memory (std::bad_alloc).
  uint32_t outOfMemoryAt = UINT32_MAX;
  // Processes open now: each must be closed again.
  int openProcesses = 0;
};

FakeProcessStatus& ProcessStatus();

}  // namespace fake

// The processes of the test's machine as tool-help snapshots show them.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/process_snapshots.h"

namespace fake {

class FakeProcessSnapshots : public platform::ProcessSnapshots {
 public:
  platform::Result<std::vector<platform::ProcessEntry>> Processes() override;
  platform::Result<std::string> FirstModulePath(uint32_t processId) override;

  bool snapshotFails = false;
  std::vector<platform::ProcessEntry> processes;
  // The executable of each process whose module snapshot succeeds.
  std::map<uint32_t, std::string> modulePaths;
  int moduleSnapshots = 0;
};

FakeProcessSnapshots& ProcessSnapshots();

}  // namespace fake

#include "platform/fake/fake_process_snapshots.h"

#include "platform/fake/fake_reset.h"
#include "platform/win32_errors.h"

namespace fake {
namespace {
const ResetRegistration kReset([] { ProcessSnapshots() = FakeProcessSnapshots(); });
}  // namespace

platform::Result<std::vector<platform::ProcessEntry>> FakeProcessSnapshots::Processes() {
  using Entries = platform::Result<std::vector<platform::ProcessEntry>>;
  if (snapshotFails) return Entries::Fail(platform::kErrorAccessDenied);
  return Entries::Ok(processes);
}

platform::Result<std::string> FakeProcessSnapshots::FirstModulePath(uint32_t processId) {
  ++moduleSnapshots;
  const auto found = modulePaths.find(processId);
  if (found == modulePaths.end()) return platform::Result<std::string>::Fail(platform::kErrorAccessDenied);
  return platform::Result<std::string>::Ok(found->second);
}

FakeProcessSnapshots& ProcessSnapshots() {
  static FakeProcessSnapshots snapshots;
  return snapshots;
}

}  // namespace fake

platform::ProcessSnapshots& platform::GetProcessSnapshots() { return fake::ProcessSnapshots(); }

#include "platform/fake/fake_process_snapshots.h"

#include "platform/fake/fake_reset.h"
#include "platform/fake/fault_point.h"

namespace fake {
namespace {
const ResetRegistration kReset([] { ProcessSnapshots() = FakeProcessSnapshots(); });
constexpr uint32_t kErrorAccessDenied = 5;
}  // namespace

platform::Result<std::vector<platform::ProcessEntry>> FakeProcessSnapshots::Processes() {
  using Entries = platform::Result<std::vector<platform::ProcessEntry>>;
  if (CallFails("process_snapshots.Processes")) return Entries::Fail(kErrorAccessDenied);
  if (snapshotFails) return Entries::Fail(kErrorAccessDenied);
  return Entries::Ok(processes);
}

platform::Result<std::string> FakeProcessSnapshots::FirstModulePath(uint32_t processId) {
  ++moduleSnapshots;
  if (CallFails("process_snapshots.FirstModulePath"))
    return platform::Result<std::string>::Fail(kErrorAccessDenied);
  const auto found = modulePaths.find(processId);
  if (found == modulePaths.end()) return platform::Result<std::string>::Fail(kErrorAccessDenied);
  return platform::Result<std::string>::Ok(found->second);
}

FakeProcessSnapshots& ProcessSnapshots() {
  static FakeProcessSnapshots snapshots;
  return snapshots;
}

}  // namespace fake

platform::ProcessSnapshots& platform::GetProcessSnapshots() { return fake::ProcessSnapshots(); }

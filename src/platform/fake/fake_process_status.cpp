#include "platform/fake/fake_process_status.h"

#include <new>

#include "platform/fake/fake_reset.h"
#include "platform/fake/fault_point.h"
#include "platform/win32_errors.h"

namespace fake {
namespace {

const ResetRegistration kReset([] { ProcessStatus() = FakeProcessStatus(); });

class FakeOpenedProcess : public platform::OpenedProcess {
 public:
  FakeOpenedProcess(const FakeProcessStatus::Process& process, int& openProcesses)
      : process_(process), openProcesses_(openProcesses) {
    ++openProcesses_;
  }
  ~FakeOpenedProcess() override { --openProcesses_; }

  platform::Result<platform::ProcessMemory> Memory() override {
    if (CallFails("process_status.Memory"))
      return platform::Result<platform::ProcessMemory>::Fail(platform::kErrorAccessDenied);
    if (!process_.memory) return platform::Result<platform::ProcessMemory>::Fail(platform::kErrorAccessDenied);
    return platform::Result<platform::ProcessMemory>::Ok(*process_.memory);
  }
  platform::Result<uint32_t> HandleCount() override {
    if (CallFails("process_status.HandleCount"))
      return platform::Result<uint32_t>::Fail(platform::kErrorAccessDenied);
    if (!process_.handles) return platform::Result<uint32_t>::Fail(platform::kErrorAccessDenied);
    return platform::Result<uint32_t>::Ok(*process_.handles);
  }
  platform::Result<uint32_t> GuiObjects(uint32_t kind) override {
    if (CallFails("process_status.GuiObjects")) {
      return platform::Result<uint32_t>::Fail(platform::kErrorAccessDenied);
    }
    return platform::Result<uint32_t>::Ok(kind == platform::kGuiGdiObjects ? process_.gdiObjects
                                                                            : process_.userObjects);
  }
  platform::Result<std::string> FirstModuleFileName() override {
    if (CallFails("process_status.FirstModuleFileName"))
      return platform::Result<std::string>::Fail(platform::kErrorAccessDenied);
    if (!process_.firstModule) return platform::Result<std::string>::Fail(platform::kErrorAccessDenied);
    return platform::Result<std::string>::Ok(*process_.firstModule);
  }

 private:
  const FakeProcessStatus::Process& process_;
  int& openProcesses_;
};

}  // namespace

platform::Result<std::unique_ptr<platform::OpenedProcess>> FakeProcessStatus::Open(
    uint32_t processId) {
  using Opened = platform::Result<std::unique_ptr<platform::OpenedProcess>>;
  if (CallFails("process_status.Open")) return Opened::Fail(platform::kErrorAccessDenied);
  if (processId == outOfMemoryAt) throw std::bad_alloc();
  const auto found = processes.find(processId);
  if (found == processes.end()) return Opened::Fail(platform::kErrorAccessDenied);
  return Opened::Ok(std::make_unique<FakeOpenedProcess>(found->second, openProcesses));
}

platform::Result<std::vector<uint32_t>> FakeProcessStatus::ProcessIds(size_t capacity) {
  using Ids = platform::Result<std::vector<uint32_t>>;
  if (CallFails("process_status.ProcessIds")) return Ids::Fail(platform::kErrorAccessDenied);
  if (!ids) return Ids::Fail(platform::kErrorAccessDenied);
  std::vector<uint32_t> listed = *ids;
  if (listed.size() > capacity) listed.resize(capacity);
  return Ids::Ok(listed);
}

FakeProcessStatus& ProcessStatus() {
  static FakeProcessStatus status;
  return status;
}

}  // namespace fake

platform::ProcessStatus& platform::GetProcessStatus() { return fake::ProcessStatus(); }

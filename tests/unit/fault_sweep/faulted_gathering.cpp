#include "unit/fault_sweep/faulted_gathering.h"

#include <functional>
#include <utility>

#include "app/default_collectors.h"
#include "common/progress.h"
#include "machines/scanner_pc.h"
#include "platform/fake/fake_debugger_engine.h"
#include "platform/fake/fake_device_setup.h"
#include "platform/fake/fake_event_logs.h"
#include "platform/fake/fake_file_system.h"
#include "platform/fake/fake_folder_search.h"
#include "platform/fake/fake_libraries.h"
#include "platform/fake/fake_mapped_files.h"
#include "platform/fake/fake_modern_event_log.h"
#include "platform/fake/fake_mutexes.h"
#include "platform/fake/fake_process_snapshots.h"
#include "platform/fake/fake_process_status.h"
#include "platform/fake/fake_registry.h"
#include "platform/fake/fake_reset.h"
#include "platform/fake/fake_sockets.h"
#include "platform/fake/fake_usb_io.h"
#include "platform/fake/fake_windows_update.h"
#include "platform/fake/fake_wmi.h"
#include "platform/fake/fake_wow64_redirection.h"

namespace fault_sweep {
namespace {

// Every counter of the fakes that must be back at zero once a step is done.
std::vector<std::string> Leaks() {
  const std::vector<std::pair<const char*, std::function<int()>>> counters = {
      {"registry keys", [] { return fake::Registry().openKeys; }},
      {"file readers", [] { return fake::FileSystem().openReaders; }},
      {"folder searches", [] { return fake::FolderSearches().openSearches; }},
      {"file mappings", [] { return fake::MappedFiles().openMappings; }},
      {"libraries", [] { return fake::Libraries().openLibraries; }},
      {"device sets", [] { return fake::DeviceSetup().openSets; }},
      {"USB handles", [] { return fake::UsbIo().openHandles; }},
      {"event logs", [] { return fake::EventLogs().openLogs; }},
      {"event-log API loads", [] { return fake::ModernEventLogs().loads; }},
      {"event queries", [] { return fake::ModernEventLogs().openQueries; }},
      {"mutex handles", [] { return fake::Mutexes().openHandles; }},
      {"process handles", [] { return fake::ProcessStatus().openProcesses; }},
      {"socket sessions", [] { return fake::Sockets().openSessions; }},
      {"debugger sessions", [] { return fake::DebuggerEngine().openSessions; }},
      {"WMI objects", [] { return fake::Wmi().liveObjects; }},
      {"update agent apartments", [] { return fake::WindowsUpdateAgent().comApartments; }},
      {"update agent objects", [] { return fake::WindowsUpdateAgent().liveObjects; }},
      {"redirections not reverted",
       [] { return fake::Wow64Redirection().disables - fake::Wow64Redirection().reverts; }},
  };
  std::vector<std::string> leaks;
  for (const auto& [name, count] : counters) {
    if (count() != 0) leaks.push_back(std::string(name) + ": " + std::to_string(count()));
  }
  return leaks;
}

}  // namespace

int Gathering::StepOf(uint64_t call) const {
  for (size_t step = 0; step < callsAfter.size(); ++step) {
    if (call <= callsAfter[step]) return static_cast<int>(step);
  }
  return -1;
}

bool IsCallAt(const CallInStep& at, const Gathering& clean, uint64_t call) {
  if (clean.StepOf(call) != at.step || std::string(at.call) != clean.calls[call - 1]) return false;
  if (at.next && (call >= clean.calls.size() || std::string(at.next) != clean.calls[call])) {
    return false;
  }
  if (at.after && (call < 2 || std::string(at.after) != clean.calls[call - 2])) return false;
  if (at.occurrence == 0) return true;
  std::vector<uint64_t> same;
  const uint64_t first = at.step == 0 ? 1 : clean.callsAfter[at.step - 1] + 1;
  for (uint64_t made = first; made <= clean.callsAfter[at.step]; ++made) {
    if (std::string(at.call) == clean.calls[made - 1]) same.push_back(made);
  }
  const size_t index = at.occurrence < 0 ? same.size() - 1 : at.occurrence - 1;
  return index < same.size() && same[index] == call;
}

Gathering Gather(Machine machine, const Plan& plan) {
  fake::ResetMachine();
  common::Progress() = common::ProgressState();
  triage_test::DescribeScannerPc();
  if (machine == Machine::kScannerPcWithoutWmi) {
    fake::Wmi().failingStep = fake::WmiOpenStep::kApartment;
  }
  if (machine == Machine::kScannerPcWithoutSnapshots) fake::ProcessSnapshots().snapshotFails = true;
  if (plan.stage) plan.stage();
  fake::Faults().Plan(plan.call, plan.mode);
  Gathering gathering;
  report::ReportDriver driver(app::DefaultCollectors());
  for (int step = 0; step < report::kGatheringSteps; ++step) {
    if (step == report::kGatheringSteps - 1 && plan.wmiAvailableAtStep23) {
      driver.wmiAvailable = *plan.wmiAvailableAtStep23;
    }
    std::string text;
    bool threw = false;
    try {
      text = driver.GatherReport(step);
    } catch (...) {
      threw = true;
    }
    gathering.steps.push_back(std::move(text));
    gathering.threw.push_back(threw);
    gathering.callsAfter.push_back(fake::Faults().Calls());
    if (step == 12) gathering.wmiAvailable = driver.wmiAvailable;
    for (const std::string& leak : Leaks()) {
      gathering.leaks.push_back("step " + std::to_string(step) + ": " + leak);
    }
  }
  gathering.calls = fake::Faults().Made();
  fake::Faults().Clear();
  return gathering;
}

}  // namespace fault_sweep

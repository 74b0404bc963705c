// The whole report gathered on the scanner PC step by step, with one fault
// of the fake platform planned: which step each call fell in, what each step
// gave, and what the machine was left holding.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/fake/fault_point.h"
#include "report/report_driver.h"

namespace fault_sweep {

struct Gathering {
  std::vector<std::string> steps;  // the text of each step, "" when it threw
  std::vector<bool> threw;         // an exception escaped the step's call
  // Calls made up to the end of each step; call n fell in the first step
  // whose count reaches n.
  std::vector<uint64_t> callsAfter;
  std::vector<const char*> calls;  // the name of each call, in order
  bool wmiAvailable = true;        // the driver's flag after step 12
  // Handles, keys, libraries and COM objects left open, by name.
  std::vector<std::string> leaks;

  int StepOf(uint64_t call) const;
};

// The machines swept: the scanner PC; the same PC whose WMI cannot be
// opened, so that the report reads the event logs without WMI; and the same
// PC without process snapshots, so that the processes are found by their
// ids.
enum class Machine { kScannerPc, kScannerPcWithoutWmi, kScannerPcWithoutSnapshots };

struct Plan {
  uint64_t call = 0;  // 0: no fault
  fake::FaultPoint::Mode mode = fake::FaultPoint::Mode::kOnce;
  // The flag step 23 reads, set before it runs: a failure of step 12 staged.
  std::optional<bool> wmiAvailableAtStep23;
  // A change of the machine made before the gathering (nullptr: none).
  void (*stage)() = nullptr;
};

// Resets the fake machine, describes `machine` on it and gathers all 24 steps.
Gathering Gather(Machine machine, const Plan& plan);

// One call of a step, named as the fault point counts it.
struct CallInStep {
  const char* call;
  int step;
  int occurrence = 0;  // the call's n-th time in the step; -1: its last; 0: any
  // The call that follows it in the fault-free run, where the name alone
  // does not tell which of the step's calls of that name it is (nullptr: any).
  const char* next = nullptr;
  // Likewise the call before it.
  const char* after = nullptr;
};
// Whether call `call` of `clean` is `at`.
bool IsCallAt(const CallInStep& at, const Gathering& clean, uint64_t call);

}  // namespace fault_sweep

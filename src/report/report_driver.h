// Decides what the report holds and in which order: 24 gathering steps.
#pragma once

#include <string>

#include "report/section_collectors.h"

namespace report {

constexpr int kGatheringSteps = 24;

class ReportDriver {
 public:
  explicit ReportDriver(SectionCollectors collectors);

  // The text of one step (0 to 23), or of all steps joined when `step` is
  // negative.
  std::string GatherReport(int step);

  // Cleared in step 12 when the WMI inventory is too short to be real; step 23
  // then also reads the event logs without WMI.
  bool wmiAvailable = true;

 private:
  std::string EventLogs();
  std::string WmiBlock();

  SectionCollectors collectors_;
};

}  // namespace report

#include "app/gathering.h"

#include <utility>

#include "app/report_file.h"
#include "common/progress.h"
#include "common/report_text.h"
#include "platform/fault_guard.h"
#include "report/report_driver.h"

namespace app {

using common::AppendCString;
using common::Progress;
using common::ProgressState;
using common::TickProgress;
using report::ReportDriver;
using report::SectionCollectors;
using report::kGatheringSteps;

std::string GatherWholeReport(SectionCollectors collectors) {
  std::string report;
  ReportDriver driver(std::move(collectors));
  for (int step = 0; step < kGatheringSteps; ++step) {
    // A step that fails, by an exception or a hardware fault, adds nothing.
    try {
      std::string stepText;
      auto gather = [&] { stepText = driver.GatherReport(step); };
      if (platform::RunFaultGuarded(gather)) AppendCString(report, stepText);
    } catch (...) {
    }
    try {
      const std::string logPath = LogFilePath();
      if (!logPath.empty()) ReplaceLogFile(report, logPath);
    } catch (...) {
    }
    ProgressState& progress = Progress();
    progress.progressCurrent = step + 1;
    progress.progressTotal = kGatheringSteps;
    TickProgress(true);
  }
  return report;
}

}  // namespace app

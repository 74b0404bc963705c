#include "triage/gathered_report.h"

#include "app/default_collectors.h"
#include "report/report_driver.h"
#include "report/section_collectors.h"

namespace triage_test {

std::string GatherWholeReport(const MissingSections& missing) {
  report::SectionCollectors collectors = app::DefaultCollectors();
  // Sections written from their formats for the scanner PC, so that the
  // findings do not move with the collectors' own machines.
  collectors.devicesOfClass = [missing](const std::string& className, const std::string& header,
                                        uint32_t) {
    return missing.DevicesOfClass(className, header);
  };
  collectors.usbTree = [missing](const std::string& prefix) { return prefix + missing.UsbTree(); };
  collectors.productFiles = [missing] { return missing.ProductFiles(); };
  collectors.runningProcesses = [missing] { return missing.RunningProcesses(); };
  collectors.eventLogsWmi = [missing](int, int& keptSystemEvents) {
    keptSystemEvents += 300;
    return missing.EventLogs();
  };
  collectors.eventLogsClassic = [missing](int&) { return missing.EventLogs(); };

  report::ReportDriver driver(collectors);
  std::string report;
  for (int step = 0; step < report::kGatheringSteps; ++step) report += driver.GatherReport(step);
  return report;
}

}  // namespace triage_test

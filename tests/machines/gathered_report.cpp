#include "machines/gathered_report.h"

#include "app/default_collectors.h"
#include "report/report_driver.h"

namespace triage_test {

std::string GatherWholeReport() {
  report::ReportDriver driver(app::DefaultCollectors());
  std::string report;
  for (int step = 0; step < report::kGatheringSteps; ++step) report += driver.GatherReport(step);
  return report;
}

}  // namespace triage_test

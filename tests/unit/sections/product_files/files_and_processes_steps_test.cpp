// Steps 18 and 20 of the report with the program's own collectors.
#include "report/report_driver.h"

#include "app/default_collectors.h"
#include "machines/machine_fixture.h"
#include "platform/fake/fake_process_snapshots.h"

using app::DefaultCollectors;
using report::ReportDriver;

namespace {

class FilesAndProcessesStepsTest : public MachineTest {};

TEST_F(FilesAndProcessesStepsTest, TheFilesSectionIsStep18) {
  ReportDriver driver(DefaultCollectors());
  EXPECT_EQ(driver.GatherReport(18).rfind("\r\n*** Files Information ***\r\n\r\n---\r\n", 0), 0u);
}

TEST_F(FilesAndProcessesStepsTest, TheProcessSectionIsStep20) {
  fake::ProcessSnapshots().processes = {{4, 120, "System"}};
  ReportDriver driver(DefaultCollectors());
  EXPECT_EQ(driver.GatherReport(20),
            "\r\n*** Running Processes ***\r\n\r\nSystem\r\n^\tThreads:   120; \r\n");
}

}  // namespace

// The scanner PC's WMI inventory: the one the WMI section's tests know. In
// its own file: the WMI fakes and the update agent's fakes do not go into
// one translation unit.
#include "triage/scanner_pc_report.h"
#include "unit/wmi/scanner_pc.h"

namespace triage_test {

void DescribeScannerPcInventory() { scanner_pc::Describe(); }

}  // namespace triage_test

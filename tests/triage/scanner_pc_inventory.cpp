// The scanner PC's WMI inventory: the one the WMI section's tests know.
#include "unit/wmi/scanner_pc.h"

namespace triage_test {

void DescribeScannerPcInventory() { scanner_pc::Describe(); }

}  // namespace triage_test

// The scanner PC's WMI inventory: the one the WMI section's tests know. In
// its own file: the WMI fakes and the update agent's fakes do not go into
// one translation unit.
#include "machines/scanner_pc.h"
#include "machines/scanner_pc_inventory.h"

namespace triage_test {

void DescribeScannerPcInventory() { scanner_pc::Describe(); }

}  // namespace triage_test

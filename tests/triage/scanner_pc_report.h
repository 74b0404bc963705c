// The scanner PC whose report the triage tests read: Windows 10 Pro 64-bit,
// a nearly full system drive, UAC that prompts, a 4D check that fails, a
// probe with a problem code, no driver files, a recent crash dump and a crash
// of the product in the Application log.
#pragma once

#include <string>

#include "triage/missing_sections.h"
#include "unit/machine_fixture.h"

namespace triage_test {

// Describes the PC on the fake machine the fixture reset.
void DescribeScannerPc();
// One more entry in the uninstall list.
void InstallProgram(const std::string& subkey, const std::string& name,
                    const std::string& version);

class ScannerPcTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    DescribeScannerPc();
  }
};

}  // namespace triage_test

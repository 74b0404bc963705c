// The scanner PC whose report the triage tests read: Windows 10 Pro 64-bit,
// a nearly full system drive, UAC that prompts, a 4D check that fails, a
// probe whose driver failed to load and a footswitch without a driver, no
// driver files, a rendering module that does not load and a missing scan
// converter, recent crash dumps, and a crash of the product in the
// Application log with events of the scanner drivers in the System log.
// Beside the product, partners' programs, two runtimes and a browser are
// installed; the product's modules and the installer library carry product
// versions unlike their file versions. The unit tests' fault sweep gathers
// it too.
#pragma once

#include <cstdint>
#include <string>

#include "machines/machine_fixture.h"

namespace triage_test {

// Describes the PC on the fake machine the fixture reset.
void DescribeScannerPc();
// One more entry in the uninstall list.
void InstallProgram(const std::string& subkey, const std::string& name,
                    const std::string& version);

// The parts of the PC, each on its own fakes.
void DescribeScannerPcInventory();
void DescribeScannerPcDevices();
void DescribeScannerPcInstallation();
void DescribeScannerPcDumpsAndProcesses();
// A crash dump of another program, of the day before the report.
void AddOtherProgramDump();
void DescribeScannerPcEventLogs();

// One more event as WMI gives it, of 2020 and the log "Application" or
// "System".
void AddWmiEvent(const char* log, uint16_t type, const char* source, int month, int day,
                 const char* message);
// The scanner's probe unplugged: neither in the USB tree nor among the
// imaging devices.
void UnplugScanner();
// USB cannot be read, as under Wine or on a PC whose USB stack failed: no
// controller is listed and the tree is empty.
void LoseUsb();
// The product's registry classes registered, all but the one of `skipped`
// (an index of config::kRegisteredClasses; none when out of range).
void RegisterProductClasses(size_t skipped);
// The PC before the product was installed: no product file, class,
// uninstall entry or log.
void DescribeScannerPcWithoutProduct();

// What the diff cases change: the probe's driver loads again; the rendering
// module is rebuilt with other bytes of the same size; explorer's figures.
void ClearProbeProblem();
void RebuildRenderModule();
void SetExplorerFigures(uint32_t workingSetMegabytes, uint32_t handles);

class ScannerPcTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    DescribeScannerPc();
  }
};

}  // namespace triage_test

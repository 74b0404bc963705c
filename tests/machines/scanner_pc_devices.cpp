// The scanner PC's devices and USB tree: the ones the device sections'
// tests know, with the probe's driver failing to load, since its driver
// files are missing.
#include "machines/scanner_pc_devices.h"

#include "machines/scanner_pc.h"

namespace triage_test {
namespace {

constexpr uint32_t kProblemStatus = 0x01802400;  // DN_HAS_PROBLEM among them
constexpr uint32_t kDriverFailedLoad = 39;

platform::DevNode probe;

}  // namespace

void DescribeScannerPcDevices() {
  probe = scanner_pc_devices::Describe().scanner;
  fake::FakeDeviceSetup::Node& node = fake::DeviceSetup().NodeAt(probe);
  node.status = kProblemStatus;
  node.problem = kDriverFailedLoad;
}

void UnplugScanner() {
  fake::DeviceSetup().NodeAt(probe).present = false;
  fake::UsbIo().HubAt(scanner_pc_devices::kExternalHub).ports.erase(3);
}

void LoseUsb() {
  fake::DeviceSetup().classes.erase("usb");
  fake::UsbIo() = fake::FakeUsbIo();
}

void ClearProbeProblem() {
  fake::FakeDeviceSetup::Node& node = fake::DeviceSetup().NodeAt(probe);
  node.status = fake::FakeDeviceSetup::kStartedStatus;
  node.problem = 0;
}

}  // namespace triage_test

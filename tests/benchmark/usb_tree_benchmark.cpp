// The USB tree's cost on a machine with many device nodes: every hub line
// looks its driver key up twice in the configuration manager's tree, so the
// walk grows with hubs times nodes; and the device listings over many devices.
#include <benchmark/benchmark.h>

#include <string>

#include "machines/scanner_pc_devices.h"
#include "platform/fake/fake_reset.h"
#include "sections/devices/device_class_listing.h"
#include "sections/usb/usb_tree.h"

namespace {

// The scanner PC with `count` more device nodes before its controllers are
// reached in the walk, and `count` / 10 more USB devices of their own.
void DescribeCrowdedMachine(int count) {
  fake::ResetMachine();
  fake::FakeDeviceSetup& setup = fake::DeviceSetup();
  for (int i = 0; i < count; ++i) {
    setup.AddDevice("System", "System device " + std::to_string(i),
                    {"ACPI\\DEV" + std::to_string(i)});
  }
  scanner_pc_devices::Describe();
  fake::FakeUsbIo::Hub& root = fake::UsbIo().HubAt(scanner_pc_devices::kXhciRootHub);
  root.numberOfPorts = 255;
  for (uint32_t port = 5; port <= 255 && port < 5 + static_cast<uint32_t>(count / 10); ++port) {
    fake::FakeUsbIo::Port& device = root.ports[port];
    device.idVendor = 0x1234;
    device.idProduct = static_cast<uint16_t>(port);
    device.iManufacturer = 1;
    device.iProduct = 2;
    device.strings = {{1, u"Maker"}, {2, u"Gadget"}};
  }
}

void BM_UsbTreeWithManyDeviceNodes(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  DescribeCrowdedMachine(count);
  size_t length = 0;
  for (auto _ : state) {
    const std::string text = sections::usb::ListUsbTree("");
    length = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.SetComplexityN(count);
  state.counters["text bytes"] = static_cast<double>(length);
}

BENCHMARK(BM_UsbTreeWithManyDeviceNodes)
    ->RangeMultiplier(4)
    ->Range(250, 16000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_OtherDevicesListingOverManyDevices(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  DescribeCrowdedMachine(count);
  for (auto _ : state) {
    const std::string text =
        sections::devices::ListDevicesOfClass("Unknown", "*** Other devices *** \r\n", 6);
    benchmark::DoNotOptimize(text.data());
  }
  state.SetComplexityN(count);
}

BENCHMARK(BM_OtherDevicesListingOverManyDevices)
    ->RangeMultiplier(4)
    ->Range(250, 16000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

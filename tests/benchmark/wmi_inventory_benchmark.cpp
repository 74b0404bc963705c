// The WMI inventory's cost against the number of network adapters and
// printers: it should grow linearly, with one instance held at a time.
#include <benchmark/benchmark.h>

#include "machines/scanner_pc_inventory.h"
#include "platform/fake/fake_reset.h"
#include "sections/wmi/wmi_information.h"

using sections::wmi::CollectWmiInformation;

namespace {

using platform::WmiValue;

void DescribeBusyMachine(int count) {
  fake::ResetMachine();
  scanner_pc::Describe();
  for (int i = 0; i < count; ++i) {
    std::u16string number;
    for (char c : std::to_string(i)) number += static_cast<char16_t>(c);
    // No adapter is IP-enabled, so both network passes run.
    fake::Wmi().AddInstance("Win32_NetworkAdapterConfiguration",
                            {{"Description", WmiValue::Text(u"Virtual Adapter " + number)},
                             {"IPEnabled", WmiValue::Boolean(false)},
                             {"MACAddress", WmiValue::Text(u"02:00:00:00:" + number)}});
    fake::Wmi().AddInstance("Win32_Printer", {{"Name", WmiValue::Text(u"Printer " + number)},
                                              {"Default", WmiValue::Boolean(i == 0)},
                                              {"PortName", WmiValue::Text(u"LPT" + number)}});
  }
}

void BM_InventoryWithManyAdaptersAndPrinters(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  DescribeBusyMachine(count);
  size_t length = 0;
  for (auto _ : state) {
    const std::string text = CollectWmiInformation();
    length = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.SetComplexityN(count);
  state.counters["text bytes"] = static_cast<double>(length);
  state.counters["most live instances"] = fake::Wmi().mostLiveInstances;
}

BENCHMARK(BM_InventoryWithManyAdaptersAndPrinters)
    ->RangeMultiplier(2)
    ->Range(625, 10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

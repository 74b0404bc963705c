// The WMI event-log sections of one gathering (the driver's 5, 10 and
// 20-day calls) against the size of the System log: the time should grow
// linearly, and what is held is the lines that can be printed, not the log.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_reset.h"
#include "platform/fake/fake_wmi.h"
#include "sections/event_logs/wmi_event_logs.h"

namespace {

using platform::WmiValue;
using sections::event_logs::GetEventLogsInformationWmi;
using sections::event_logs::WmiEventCache;

constexpr char kSystemQuery[] = "SELECT * FROM Win32_NTLogEvent WHERE Logfile = 'System'";

std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// A System log of `count` events over the last 60 days, newest last; one in
// a hundred comes from a driver of the product.
void DescribeLog(size_t count) {
  fake::ResetMachine();
  fake::Clock().now = {2023, 3, 1, 9, 30, 0};
  fake::Wmi().madeResults[kSystemQuery] = [count](size_t index, fake::WmiProperties& event) {
    if (index >= count) return false;
    const long long secondsBack = static_cast<long long>((count - index) * (60.0 * 86400 / count));
    const int daysBack = static_cast<int>(secondsBack / 86400);
    // Day by day back from 1 March 2023 (months of 30 days are close enough here).
    const int month = daysBack < 1 ? 3 : daysBack < 29 ? 2 : 1;
    const int day = month == 3 ? 1 : month == 2 ? 29 - daysBack : 31 - (daysBack - 29) % 31;
    char time[40];  // room for any int the compiler cannot rule out
    std::snprintf(time, sizeof time, "2023%02d%02d%02d%02d00.000000-000", month, day < 1 ? 1 : day,
                  static_cast<int>(secondsBack / 3600 % 24), static_cast<int>(secondsBack / 60 % 60));
    const bool driver = index % 100 == 0;
    event = {{"EventType", WmiValue::Int32(4)},
             {"SourceName", WmiValue::Text(driver ? u"KvUsbScan" : u"Service Control Manager")},
             {"TimeGenerated", WmiValue::Text(Wide(time))},
             {"Message", WmiValue::Text(u"The device was reset.")},
             {"InsertionStrings", WmiValue::Texts({u"\\Device\\Scan0"})}};
    return true;
  };
}

void BM_OneGatheringOfTheSystemLog(benchmark::State& state) {
  const size_t count = static_cast<size_t>(state.range(0));
  DescribeLog(count);
  size_t held = 0;
  size_t length = 0;
  int selected = 0;
  for (auto _ : state) {
    WmiEventCache cache;
    std::string text;
    for (int days : {5, 10, 20}) {
      selected = 0;
      text = GetEventLogsInformationWmi(days, selected, cache);
      if (selected >= 300) break;
    }
    held = 0;
    for (const WmiEventCache::Event& event : cache.system) held += event.line.size();
    length = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.SetComplexityN(static_cast<int64_t>(count));
  state.counters["text bytes"] = static_cast<double>(length);
  state.counters["held line bytes"] = static_cast<double>(held);
  state.counters["selected"] = selected;
  state.counters["most live instances"] = fake::Wmi().mostLiveInstances;
}

BENCHMARK(BM_OneGatheringOfTheSystemLog)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

// Reading a product log of 1, 4 and 16 MB: the time should grow in step with
// the file's size, about 4-fold for each 4-fold size.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/fake/fake_file_store.h"
#include "platform/fake/fake_reset.h"
#include "sections/product_logs/log_files.h"

namespace {

constexpr char kLogPath[] = "C:\\ProgramData\\KORAVEL\\Lumora II\\log.txt";

// Lines of a typical product log, with a NUL near the very end, as a log cut
// short by a power failure has.
std::string LogOfSize(size_t bytes) {
  const std::string line = "2024-03-01 10:22:31.417 [probe] frame 000123 acquired, gain 42 dB\r\n";
  std::string log;
  log.reserve(bytes + line.size());
  while (log.size() + line.size() < bytes) log += line;
  log += std::string("cut short") + '\0' + "garbage\r\n";
  return log;
}

void BM_ReadProductLog(benchmark::State& state) {
  fake::ResetMachine();
  const size_t bytes = static_cast<size_t>(state.range(0)) << 20;
  fake::FileStore().AddFile(kLogPath, LogOfSize(bytes));
  for (auto _ : state) benchmark::DoNotOptimize(sections::product_logs::ReadLogFile(kLogPath, "*** log ***"));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadProductLog)->RangeMultiplier(4)->Range(1, 16)->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

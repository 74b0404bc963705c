// The two sections that read the uninstall entries, over ever more entries:
// their time should grow in step with the number of entries (the fake
// registry's own key lookups add a logarithm).
#include <benchmark/benchmark.h>

#include <cstdio>

#include "platform/fake/fake_registry.h"
#include "platform/fake/fake_reset.h"
#include "sections/installed_software/installed_software.h"
#include "sections/runtime_redistributables/runtime_redistributables.h"

namespace {

void StageEntries(int count) {
  fake::ResetMachine();
  for (int i = 0; i < count; ++i) {
    char key[96];
    std::snprintf(key, sizeof key, "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\{%06d}",
                  (i * 7919) % count);
    const char* name = i % 3 == 0   ? "Microsoft Visual C++ 2015 x86 Redistributable"
                       : i % 3 == 1 ? "Lumora II"
                                    : "Unrelated Product";
    fake::Registry().SetString(platform::RegistryRoot::kLocalMachine, key, "DisplayName", name);
    fake::Registry().SetString(platform::RegistryRoot::kLocalMachine, key, "Publisher",
                               "Microsoft Corporation");
    fake::Registry().SetString(platform::RegistryRoot::kLocalMachine, key, "DisplayVersion",
                               std::to_string(i));
  }
}

void BM_InstalledSoftware(benchmark::State& state) {
  StageEntries(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(sections::installed_software::Section());
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_InstalledSoftware)->RangeMultiplier(4)->Range(256, 16384)->Complexity();

void BM_RuntimeRedistributables(benchmark::State& state) {
  StageEntries(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(sections::runtime_redistributables::Section());
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RuntimeRedistributables)->RangeMultiplier(4)->Range(256, 16384)->Complexity();

}  // namespace

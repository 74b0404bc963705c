#include "benchmark/growth_check.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <ostream>

#include "triage/cli/run_triage.h"

namespace bench {

std::string TempPath(const std::string& name) {
  return (std::filesystem::temp_directory_path() / ("diagsnap-bench-" + name)).string();
}

double BestSeconds(int runs, const std::function<void()>& work) {
  double best = 0;
  for (int run = 0; run < runs; ++run) {
    const auto start = std::chrono::steady_clock::now();
    work();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (run == 0 || seconds < best) best = seconds;
  }
  return best;
}

double CommandSeconds(const std::string& command) {
  bool ran = true;
  const double seconds = BestSeconds(3, [&] {
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
      ran = false;
      return;
    }
    char buffer[1 << 16];
    while (std::fread(buffer, 1, sizeof buffer, pipe) > 0) {
    }
    if (pclose(pipe) != 0) ran = false;
  });
  return ran ? seconds : 0;
}

std::string PcMac(int pc, int adapter) {
  char mac[18];
  std::snprintf(mac, sizeof mac, "A4:BB:%02X:%02X:%02X:%02X", adapter & 0xFF, (pc >> 16) & 0xFF,
                (pc >> 8) & 0xFF, pc & 0xFF);
  return mac;
}

long TriagePeakKilobytes(const std::vector<std::string>& args) {
  const pid_t child = fork();
  if (child == 0) {
    DiscardingStream out;
    triage::RunTriage(args, out, out);
    _exit(0);
  }
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  return usage.ru_maxrss;
}

void CheckFourfoldGrowth(benchmark::State& state, const std::string& what, double smallCost,
                         double largeCost) {
  state.counters[what + "_small"] = smallCost;
  state.counters[what + "_x4"] = largeCost;
  const double growth = smallCost > 0 ? largeCost / smallCost : 0;
  state.counters[what + "_growth"] = growth;
  if (growth > kFourfoldInputLimit)
    state.SkipWithError((what + ": four times the input cost " + std::to_string(growth) +
                         " times as much")
                            .c_str());
}

void CheckRatio(benchmark::State& state, const std::string& name, double cost, double floor,
                double limit) {
  if (floor <= 0) return;
  const double ratio = cost / floor;
  state.counters[name] = ratio;
  if (ratio > limit)
    state.SkipWithError((name + " is " + std::to_string(ratio) + ", above " +
                         std::to_string(limit))
                            .c_str());
}

}  // namespace bench

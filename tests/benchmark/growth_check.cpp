#include "benchmark/growth_check.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>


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
  // Through GNU time, whose own child is started from its small process: a
  // child of this one would count the pages the benchmarks before it left
  // behind, which stay in its peak across exec.
  const std::string peakFile = TempPath("peak-" + std::to_string(getpid()));
  std::vector<std::string> command = {"/usr/bin/time", "-f", "%M", "-o", peakFile,
                                      DIAGSNAP_TRIAGE_PROGRAM};
  command.insert(command.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& arg : command) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
    }
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return 0;
  // GNU time puts a line before the figure when the program's exit code is
  // not 0 (the triage's is 1 for a critical finding).
  long kilobytes = 0;
  std::ifstream peak(peakFile);
  for (std::string line; std::getline(peak, line);) {
    if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos)
      kilobytes = std::stol(line);
  }
  peak.close();
  std::filesystem::remove(peakFile);
  return kilobytes;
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

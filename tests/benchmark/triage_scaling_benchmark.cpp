// How the triage program scales: --json --no-sections over 1,000 reports
// holds one report at a time (its peak memory is within 10 % of the peak
// for one), and --diff is linear (160,000 software lines against 40,000
// cost at most 6 times as much, best of 3). Each fails when its goal is
// missed.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "triage/diff/report_diff.h"
#include "triage/cli/run_triage.h"
#include "triage/scan/triage.h"

namespace {

std::string TempPath(const std::string& name) {
  return (std::filesystem::temp_directory_path() / ("diagsnap-triage-" + name)).string();
}

// A report of the scanner PC's shape with `software` installed-software
// lines; `version` changes every line's version.
std::string WriteReport(const std::string& name, size_t software, int version) {
  const std::string path = TempPath(name);
  std::ofstream out(path, std::ios::binary);
  out << "\r\nSYSTEM INFORMATION 2.2\r\n\r\nCurrent date and time: 2020.04.24  08:46:30 \r\n\r\n"
         "*** Operating System *** \r\n\r\nOS build: Windows 10;   Product name: Windows 10 Pro\r\n"
         "CPU: x86 - 64\r\n\r\n*** Logical Disks *** \r\nHDD c:\\  -> Size: 243000 MB  Free: "
         "1500 MB\r\n\r\n*** Memory ***\r\nRAM Total: 8192 MB\r\nRAM + swap Free: 6000 MB\r\n"
         "\r\n\r\n*** Other devices *** \r\nLumora Footswitch ; USB\\VID_1FC9&PID_2020 ; \r\n"
         "^ Status code (dec): 28. CM_PROB_FAILED_INSTALL\r\n\r\n"
         "*** Installed Software Information ***\r\n\r\n";
  for (size_t i = 0; i < software; ++i)
    out << "Program " << i << "  ; Version: " << version << "." << (i % 97)
        << " ; Install date: 20200301\r\n";
  out << "\r\n*** 4D ***\r\n\r\nRUR4D Requirements: OK\r\n";
  return path;
}

struct NullBuffer : std::streambuf {
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
};

// The peak resident memory, in kilobytes, of a child process that runs the
// triage program with `args`.
long ChildPeakKilobytes(const std::vector<std::string>& args) {
  const pid_t child = fork();
  if (child == 0) {
    NullBuffer null;
    std::ostream out(&null);
    triage::RunTriage(args, out, out);
    _exit(0);
  }
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  return usage.ru_maxrss;
}

void BM_JsonWithoutSectionsHoldsOneReportAtATime(benchmark::State& state) {
  const std::string report = WriteReport("peak.log", 20000, 1);
  long one = 0;
  long thousand = 0;
  for (auto _ : state) {
    one = ChildPeakKilobytes({"--json", "--no-sections", report});
    std::vector<std::string> args = {"--json", "--no-sections"};
    args.insert(args.end(), 1000, report);
    thousand = ChildPeakKilobytes(args);
  }
  std::filesystem::remove(report);
  state.counters["peak_1_report_kB"] = static_cast<double>(one);
  state.counters["peak_1000_reports_kB"] = static_cast<double>(thousand);
  if (thousand > one + one / 10) state.SkipWithError("1,000 reports take more than 1.1 x one's peak");
}
BENCHMARK(BM_JsonWithoutSectionsHoldsOneReportAtATime)->Unit(benchmark::kMillisecond)->Iterations(1);

double BestOfThreeDiffSeconds(size_t lines) {
  const std::string before = WriteReport("diff-old.log", lines, 1);
  const std::string after = WriteReport("diff-new.log", lines, 2);
  double best = 1e9;
  for (int i = 0; i < 3; ++i) {
    const auto start = std::chrono::steady_clock::now();
    const triage::TriageResult old = triage::TriageFile(before, true);
    const triage::TriageResult now = triage::TriageFile(after, true);
    const triage::ReportDiff diff = triage::DiffReports(old, now);
    benchmark::DoNotOptimize(diff.changes.size());
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  std::filesystem::remove(before);
  std::filesystem::remove(after);
  return best;
}

void BM_DiffIsLinear(benchmark::State& state) {
  double small = 0;
  double large = 0;
  for (auto _ : state) {
    small = BestOfThreeDiffSeconds(40000);
    large = BestOfThreeDiffSeconds(160000);
  }
  state.counters["diff_40k_s"] = small;
  state.counters["diff_160k_s"] = large;
  state.counters["ratio"] = large / small;
  if (large > 6 * small)
    state.SkipWithError(("160,000 lines cost more than 6 x 40,000: " + std::to_string(large) +
                         " s against " + std::to_string(small) + " s").c_str());
}
BENCHMARK(BM_DiffIsLinear)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

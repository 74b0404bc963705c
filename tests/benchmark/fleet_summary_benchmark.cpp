// --summary over 10,000 ordinary reports of 150 KB (about 1.5 GB) against
// `cat` of the same files: at most twice as long, each report's digest taken
// in the reading that finds its layout. A quarter of the reports costs a quarter of
// the time, and the memory peak does not grow with the number of reports
// (the peak for 10,000 against the peak for 2,500, each in a process of its
// own).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "benchmark/growth_check.h"
#include "triage/cli/run_triage.h"

namespace {

namespace fs = std::filesystem;

constexpr int kReports = 10000;
constexpr int kFolders = 4;  // of 2,500 reports each
constexpr int kPcs = 1000;
constexpr double kCatLimit = 2.0;
constexpr size_t kReportBytes = 150 * 1024;

// A report as a scanner PC writes it: its sections, a product log for most
// of its bytes, a few events. Every tenth has a probe without its driver.
std::string OrdinaryReport(int number) {
  const int pc = number % kPcs;
  char date[64];
  std::snprintf(date, sizeof date, "Current date and time: 2020.%02d.%02d  08:%02d:30 \r\n",
                1 + number % 12, 1 + number % 28, number % 60);
  std::string text = std::string("\r\nSYSTEM INFORMATION 2.2\r\n\r\n") + date +
                     "\r\n*** Operating System *** \r\n\r\nOS build: Windows 10;   Product name: "
                     "Windows 10 Pro\r\nCPU: x86 - 64\r\nWARNING. Not a 32-bit operating system.\r\n"
                     "\r\n*** Logical Disks *** \r\nHDD c:\\  -> Size: 243000 MB  Free: 91500 MB\r\n"
                     "\r\n*** Memory ***\r\nRAM Total: 8192 MB\r\nRAM Free: 3100 MB\r\n\r\n"
                     "*** WMI INFORMATION ***\r\nNetwork: \t\t\tEthernet Connection I219-LM -> " +
                     bench::PcMac(pc, 1) + "  \r\n \t\t\tWireless-AC 9560 -> " + bench::PcMac(pc, 2) + ";  \r\n"
                     "\r\n\r\n*** Universal Serial Bus controllers *** \r\n"
                     "USB Root Hub: USB xHCI Compliant Host Controller; PCI\\VEN_8086&DEV_A2AF\r\n"
                     "      USB Device: VID=1fc9; PID=2017; REV=0200; Manufacturer[01]=KORAVEL; "
                     "Product[02]=Lumora II Probe; SerialNumber[03]=KV2-" + std::to_string(pc) +
                     "; \r\n\r\n*** Imaging devices *** \r\n"
                     "Lumora II Ultrasound Probe ; USB\\VID_1FC9&PID_2017&REV_0200 ; \r\n" +
                     (number % 10 == 0 ? "^ Status code (dec): 39. CM_PROB_DRIVER_FAILED_LOAD\r\n"
                                       : "") +
                     "\r\n*** Installed Software Information ***\r\n\r\n"
                     "Lumora II  ; Version: 2.4.1.0 ; Install date: 20200301\r\n"
                     "\r\n*** 4D ***\r\n\r\nRUR4D Requirements: OK\r\n"
                     "\r\n==========================================\r\n"
                     "C:\\ProgramData\\KORAVEL\\Lumora II\\log.txt\r\n\r\n"
                     "*** Ultrasound software log file ***\r\n";
  const std::string logLine =
      "2020-04-22 14:03:10.123 [Render] frame 1234567 presented in 16.6 ms, queue 3\r\n";
  while (text.size() < kReportBytes - 400) text += logLine;
  text += "\r\n==========================================\r\n"
          "*** System Event Log Information ***\r\n" + std::string(date) + "\r\n"
          "2020.04.23  07:00:05 : LmrGlide : The device was removed while in use. ; \r\n";
  return text;
}

// Written once, removed when the benchmarks end.
struct Fleet {
  Fleet() : folder(bench::TempPath("fleet")) {
    fs::remove_all(folder);
    for (int i = 0; i < kReports; ++i) {
      const fs::path sub = folder / std::to_string(i / (kReports / kFolders));
      fs::create_directories(sub);
      std::ofstream(sub / ("diagsnap-" + std::to_string(i) + ".log"), std::ios::binary)
          << OrdinaryReport(i);
    }
  }
  ~Fleet() { fs::remove_all(folder); }
  fs::path folder;
};

const Fleet& TheFleet() {
  static const Fleet fleet;
  return fleet;
}

std::vector<std::string> SummaryArgs(int folders) {
  std::vector<std::string> args = {"--summary"};
  for (int i = 0; i < folders; ++i) args.push_back((TheFleet().folder / std::to_string(i)).string());
  return args;
}

// The best of two summaries of the first `folders` folders, in seconds; a
// negative time when the summary failed.
double SummarySeconds(int folders) {
  const std::vector<std::string> args = SummaryArgs(folders);
  bool failed = false;
  const double seconds = bench::BestSeconds(2, [&] {
    std::ostringstream out, err;
    failed = failed || triage::RunTriage(args, out, err) == triage::kExitBadInput;
  });
  return failed ? -1 : seconds;
}

void BM_SummaryOf10000Reports(benchmark::State& state) {
  TheFleet();
  double quarter = 0, all = 0;
  for (auto _ : state) {
    quarter = SummarySeconds(1);
    all = SummarySeconds(kFolders);
  }
  if (quarter < 0 || all < 0) {
    state.SkipWithError("the summary failed");
    return;
  }
  const long quarterPeak = bench::TriagePeakKilobytes(SummaryArgs(1)) / 1024;
  const long allPeak = bench::TriagePeakKilobytes(SummaryArgs(kFolders)) / 1024;
  state.counters["peak_MB_2500"] = static_cast<double>(quarterPeak);
  state.counters["peak_MB_10000"] = static_cast<double>(allPeak);
  const double cat =
      bench::CommandSeconds("find '" + TheFleet().folder.string() + "' -type f -exec cat {} +");
  state.counters["cat_seconds"] = cat;
  bench::CheckFourfoldGrowth(state, "seconds", quarter, all);
  bench::CheckRatio(state, "ratio_to_cat", all, cat, kCatLimit);
  if (allPeak > quarterPeak * 11 / 10 + 1)
    state.SkipWithError("the memory peak grew with the number of reports");
}
BENCHMARK(BM_SummaryOf10000Reports)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

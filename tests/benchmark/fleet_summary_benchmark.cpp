// --summary over 10,000 ordinary reports (about 1.5 GB): under 30 s, and a
// memory peak that does not grow with the number of reports (the peak for
// 10,000 against the peak for 1,000, each in a process of its own).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "triage/cli/run_triage.h"

namespace {

namespace fs = std::filesystem;

constexpr int kReports = 10000;
constexpr int kPcs = 1000;
constexpr size_t kReportBytes = 150 * 1024;

std::string Mac(int pc, int adapter) {
  char mac[18];
  std::snprintf(mac, sizeof mac, "A4:BB:%02X:%02X:%02X:%02X", adapter, (pc >> 16) & 0xFF,
                (pc >> 8) & 0xFF, pc & 0xFF);
  return mac;
}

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
                     Mac(pc, 1) + "  \r\n \t\t\tWireless-AC 9560 -> " + Mac(pc, 2) + ";  \r\n"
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
  Fleet() : folder(fs::temp_directory_path() / "diagsnap-fleet-benchmark") {
    fs::remove_all(folder);
    for (int i = 0; i < kReports; ++i) {
      const fs::path sub = folder / std::to_string(i / 1000);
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

struct Run {
  double seconds;
  long peakMegabytes;
};

// The summary of the first `folders` thousands, in a child process whose
// own peak is measured.
Run Summarise(int folders) {
  std::vector<std::string> args = {"--summary"};
  for (int i = 0; i < folders; ++i) args.push_back((TheFleet().folder / std::to_string(i)).string());
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    std::ostringstream out, err;
    _exit(triage::RunTriage(args, out, err) == triage::kExitBadInput ? 1 : 0);
  }
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {seconds, -1};
  return {seconds, usage.ru_maxrss / 1024};
}

void BM_SummaryOf10000Reports(benchmark::State& state) {
  TheFleet();
  Run one{}, all{};
  for (auto _ : state) {
    one = Summarise(1);
    all = Summarise(kReports / 1000);
  }
  state.counters["seconds_10000"] = all.seconds;
  state.counters["seconds_1000"] = one.seconds;
  state.counters["peak_MB_1000"] = static_cast<double>(one.peakMegabytes);
  state.counters["peak_MB_10000"] = static_cast<double>(all.peakMegabytes);
  if (all.peakMegabytes < 0 || one.peakMegabytes < 0)
    state.SkipWithError("the summary failed");
  else if (all.seconds >= 30)
    state.SkipWithError("10,000 reports took 30 s or more");
  else if (all.peakMegabytes > one.peakMegabytes * 11 / 10 + 1)
    state.SkipWithError("the memory peak grew with the number of reports");
}
BENCHMARK(BM_SummaryOf10000Reports)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

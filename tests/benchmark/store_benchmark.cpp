// --store: at most 1.5 ms a report (run it on one core: taskset -c N), each
// report in a transaction of its own, 250 reports against 1,000 so that
// nothing grows faster than the reports do, and its ratio to --summary of
// the same reports beside it. Its memory: a 100 MB report stored within
// 64 MB, and 1,000 reports with it within the peak of that one alone.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "benchmark/growth_check.h"
#include "triage/cli/run_triage.h"

namespace {

namespace fs = std::filesystem;

constexpr int kReports = 1000;
constexpr size_t kReportBytes = 150 * 1024;
constexpr size_t kLargeReportBytes = 100u << 20;
constexpr double kMillisecondsAReport = 1.5;
constexpr long kLargeReportPeakKilobytes = 64 * 1024;

// A report of PC `number`: its sections with a device, software and an
// event to store, and a product log for most of its bytes.
std::string OrdinaryReport(int number) {
  char date[64];
  std::snprintf(date, sizeof date, "Current date and time: 2020.%02d.%02d  08:%02d:30 \r\n",
                1 + number % 12, 1 + number % 28, number % 60);
  std::string text = std::string("\r\nSYSTEM INFORMATION 2.2\r\n\r\n") + date +
                     "\r\n*** Operating System *** \r\n\r\nOS build: Windows 10;   Product name: "
                     "Windows 10 Pro\r\nCPU: x86 - 64\r\n"
                     "\r\n*** Logical Disks *** \r\nHDD c:\\  -> Size: 243000 MB  Free: 91500 MB\r\n"
                     "\r\n*** Memory ***\r\nRAM Total: 8192 MB\r\nRAM Free: 3100 MB\r\n\r\n"
                     "*** WMI INFORMATION ***\r\nNetwork: \t\t\tEthernet Connection I219-LM -> " +
                     bench::PcMac(number, 1) + "  \r\n"
                     "\r\n\r\n*** Universal Serial Bus controllers *** \r\n"
                     "      USB Device: VID=1fc9; PID=2017; REV=0200; Manufacturer[01]=KORAVEL; "
                     "Product[02]=Lumora II Probe; SerialNumber[03]=KV2-" + std::to_string(number) +
                     "; \r\n\r\n*** Imaging devices *** \r\n"
                     "Lumora II Ultrasound Probe ; USB\\VID_1FC9&PID_2017&REV_0200 ; \r\n" +
                     (number % 10 == 0 ? "^ Status code (dec): 39. CM_PROB_DRIVER_FAILED_LOAD\r\n"
                                       : "") +
                     "\r\n*** Installed Software Information ***\r\n\r\n"
                     "Lumora II  ; Version: 2.4.1.0 ; Install date: 20200301\r\n"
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

// A 100 MB report, written as it is made: a product log of 60 MB, then
// event logs.
void WriteLargeReport(const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  std::string head = OrdinaryReport(kReports);
  head.resize(head.find("*** Ultrasound software log file ***\r\n") + 38);
  out << head;
  size_t written = head.size();
  const std::string logLine =
      "2020-04-22 14:03:10.123 [Render] frame 1234567 presented in 16.6 ms, queue 3, "
      "probe L40 at 5.0 MHz\r\n";
  for (; written < kLargeReportBytes * 6 / 10; written += logLine.size()) out << logLine;
  const std::string header = "\r\n==========================================\r\n"
                             "*** System Event Log Information ***\r\n"
                             "Current date and time: 2020.04.24  08:47:02 \r\n\r\n";
  out << header;
  written += header.size();
  const std::string event =
      "2020.04.23  07:00:05 : Lumora L40 : The device was removed while in use. ; \r\n";
  for (; written < kLargeReportBytes; written += event.size()) out << event;
}

// Written once, removed when the benchmarks end.
struct Fleet {
  Fleet() : folder(bench::TempPath("store-fleet")) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (int i = 0; i < kReports; ++i) {
      reports.push_back((folder / ("diagsnap-" + std::to_string(i) + ".log")).string());
      std::ofstream(reports.back(), std::ios::binary) << OrdinaryReport(i);
    }
    large = (folder / "diagsnap-large.log").string();
    WriteLargeReport(large);
  }
  ~Fleet() { fs::remove_all(folder); }
  fs::path folder;
  std::vector<std::string> reports;
  std::string large;
};

const Fleet& TheFleet() {
  static const Fleet fleet;
  return fleet;
}

// A store of its own for each run, its WAL and index with it.
std::string FreshStore() {
  const std::string store = (TheFleet().folder / "fleet.sqlite").string();
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(store + suffix);
  return store;
}

std::vector<std::string> Args(std::vector<std::string> args, int reports) {
  const auto& all = TheFleet().reports;
  args.insert(args.end(), all.begin(), all.begin() + reports);
  return args;
}

// The best of three runs, in seconds; -1 when one fails.
double RunSeconds(const std::function<std::vector<std::string>()>& args) {
  bool failed = false;
  const double seconds = bench::BestSeconds(3, [&] {
    bench::DiscardingStream out;
    const std::vector<std::string> run = args();
    failed = failed || triage::RunTriage(run, out, out) == triage::kExitBadInput;
  });
  return failed ? -1 : seconds;
}

void BM_StoreOf1000Reports(benchmark::State& state) {
  TheFleet();
  double small = 0, large = 0, summary = 0;
  for (auto _ : state) {
    small = RunSeconds([] { return Args({"--store", FreshStore()}, kReports / 4); });
    large = RunSeconds([] { return Args({"--store", FreshStore()}, kReports); });
    summary = RunSeconds([] { return Args({"--summary"}, kReports); });
  }
  if (small < 0 || large < 0 || summary < 0) {
    state.SkipWithError("a run failed");
    return;
  }
  const double milliseconds = large * 1000 / kReports;
  state.counters["ms_a_report_250"] = small * 1000 / (kReports / 4);
  state.counters["ms_a_report_1000"] = milliseconds;
  state.counters["ratio_to_summary"] = large / summary;
  state.counters["store_bytes_to_input"] =
      static_cast<double>(fs::file_size(TheFleet().folder / "fleet.sqlite")) /
      static_cast<double>(kReports * kReportBytes);
  bench::CheckFourfoldGrowth(state, "store_seconds", small, large);
  // Said in the failure too: a failed benchmark shows no counters.
  if (!state.error_occurred() && milliseconds > kMillisecondsAReport) {
    char said[160];
    std::snprintf(said, sizeof said,
                  "--store took %.2f ms a report (%.2f ms for 250), %.1f times --summary: above "
                  "%.1f ms",
                  milliseconds, small * 1000 / (kReports / 4), large / summary,
                  kMillisecondsAReport);
    state.SkipWithError(said);
  }
}
BENCHMARK(BM_StoreOf1000Reports)->Unit(benchmark::kSecond)->Iterations(1);

void BM_StorePeakOf100MegabyteReport(benchmark::State& state) {
  const Fleet& fleet = TheFleet();
  long alone = 0, withFleet = 0;
  for (auto _ : state) {
    alone = bench::TriagePeakKilobytes({"--store", FreshStore(), fleet.large});
    std::vector<std::string> args = Args({"--store", FreshStore()}, kReports);
    args.push_back(fleet.large);
    withFleet = bench::TriagePeakKilobytes(args);
  }
  state.counters["peak_MB_100MB_report"] = static_cast<double>(alone) / 1024;
  state.counters["peak_MB_1000_reports_and_it"] = static_cast<double>(withFleet) / 1024;
  if (alone > kLargeReportPeakKilobytes)
    state.SkipWithError("storing a 100 MB report took more than 64 MB");
  else if (withFleet > alone * 11 / 10 + 1024)
    state.SkipWithError("the memory peak grew with the number of reports");
}
BENCHMARK(BM_StorePeakOf100MegabyteReport)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

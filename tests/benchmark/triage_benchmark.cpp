// Triage of a 100 MB report: plain triage must take under a second (it fails
// otherwise) and hold one line at a time beyond its findings; with the
// sections kept for JSON it may hold the report. Beside its time stands its
// ratio to `grep -c` counting the same file's lines, the floor a line reader
// is measured against.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "triage/scan/triage.h"

namespace {

constexpr size_t kReportBytes = 100u << 20;

std::string Head() {
  return "\r\nSYSTEM INFORMATION 2.2\r\n\r\nCurrent date and time: 2020.04.24  08:46:30 \r\n\r\n"
         "*** Operating System *** \r\n\r\nOS build: Windows 10;   Product name: Windows 10 Pro\r\n"
         "CPU: x86 - 64\r\nWARNING. Not a 32-bit operating system.\r\n\r\n"
         "*** Logical Disks *** \r\nHDD c:\\  -> Size: 243000 MB  Free: 1500 MB\r\n\r\n"
         "*** Memory ***\r\nRAM Total: 8192 MB\r\nRAM Free: 3100 MB\r\n\r\n"
         "\r\n\r\n*** Universal Serial Bus controllers *** \r\n"
         "Lumora Probe L40 ; USB\\VID_1A2B&PID_0040&REV_0102 ; \r\n"
         "^ Status code (dec): 28. CM_PROB_FAILED_INSTALL\r\n\r\n"
         "*** Files Information ***\r\n\r\n---\r\nInstalled drivers:\r\n\r\n"
         "WARNING. ULTRASOUND SCANNER DRIVERS NOT FOUND !!! Please check if drivers package was "
         "properly installed.\r\n---\r\n\r\n"
         "\r\n*** 4D ***\r\n\r\nRUR4D Requirements: OK\r\n"
         "\r\n==========================================\r\n"
         "C:\\ProgramData\\KORAVEL\\Lumora II\\log.txt\r\n\r\n"
         "*** Ultrasound software log file ***\r\n";
}

// A product log for most of the report, then event logs with the product's
// crashes in them.
std::string WriteReport() {
  const std::string path =
      (std::filesystem::temp_directory_path() / "diagsnap-triage-benchmark.log").string();
  std::ofstream out(path, std::ios::binary);
  out << Head();
  size_t written = Head().size();
  const std::string logLine =
      "2020-04-22 14:03:10.123 [Render] frame 1234567 presented in 16.6 ms, queue 3, "
      "probe L40 at 5.0 MHz\r\n";
  while (written < kReportBytes * 6 / 10) {
    out << logLine;
    written += logLine.size();
  }
  const std::string header = "\r\n==========================================\r\n"
                             "*** Applications Event Log Information ***\r\n"
                             "Current date and time: 2020.04.24  08:47:02 \r\n\r\n";
  out << header;
  written += header.size();
  const std::string crash =
      "2020.04.22  14:03:11 : Application Error : Faulting application name: Lumora.exe, "
      "version: 2.4.1.0\r\nFaulting module name: LumoraRender.dll, version: 2.4.1.0 ; \r\n"
      "* File: C:\\Program Files\\KORAVEL\\Lumora II\\lumorarender.dll \r\n"
      "2020.04.21  10:00:00 : Application Hang : The program Other.exe stopped. ; \r\n";
  while (written < kReportBytes * 8 / 10) {
    out << crash;
    written += crash.size();
  }
  out << "\r\n==========================================\r\n"
         "*** System Event Log Information ***\r\n"
         "Current date and time: 2020.04.24  08:47:02 \r\n\r\n";
  const std::string system =
      "2020.04.23  07:00:05 : Lumora L40 : The device was removed while in use. ; \r\n";
  while (written < kReportBytes) {
    out << system;
    written += system.size();
  }
  return path;
}

// Written once, removed when the benchmarks end.
struct ReportFile {
  ReportFile() : path(WriteReport()) {}
  ~ReportFile() { std::filesystem::remove(path); }
  std::string path;
};

const std::string& ReportPath() {
  static const ReportFile file;
  return file.path;
}

long PeakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;
}

// The best of three runs of `grep -c ''` over the file, in seconds; 0 when
// grep cannot be run. Its count is read through a pipe: grep writing to
// /dev/null stops at the first line. The path is the benchmark's own
// temporary file.
double GrepCountSeconds(const std::string& path) {
  const std::string command = "grep -c '' '" + path + "'";
  double best = 0;
  for (int run = 0; run < 3; ++run) {
    const auto start = std::chrono::steady_clock::now();
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return 0;
    char count[32] = {};
    const bool read = std::fgets(count, sizeof count, pipe) != nullptr;
    if (pclose(pipe) != 0 || !read) return 0;
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (run == 0 || seconds < best) best = seconds;
  }
  return best;
}

void BM_PlainTriageOf100MegabyteReport(benchmark::State& state) {
  const std::string& path = ReportPath();
  size_t findings = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    const triage::TriageResult result = triage::TriageFile(path, false);
    findings = result.findings.size();
    benchmark::DoNotOptimize(findings);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() *
                                               std::filesystem::file_size(path)));
  state.counters["findings"] = static_cast<double>(findings);
  state.counters["peak_rss_MB"] = static_cast<double>(PeakResidentMegabytes());
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                         static_cast<double>(state.iterations());
  state.counters["seconds_each"] = seconds;
  const double grep = GrepCountSeconds(path);
  state.counters["grep_c_seconds"] = grep;
  if (grep > 0) state.counters["ratio_to_grep_c"] = seconds / grep;
  if (seconds >= 1.0) state.SkipWithError("plain triage of 100 MB took a second or more");
}
BENCHMARK(BM_PlainTriageOf100MegabyteReport)->Unit(benchmark::kMillisecond)->Iterations(3);

// Keeps every line for the JSON sections; run after the plain one so the
// resident peak above is the plain triage's own.
void BM_TriageWithSectionsOf100MegabyteReport(benchmark::State& state) {
  const std::string& path = ReportPath();
  for (auto _ : state) {
    const triage::TriageResult result = triage::TriageFile(path, true);
    benchmark::DoNotOptimize(result.sections.size());
  }
  state.counters["peak_rss_MB"] = static_cast<double>(PeakResidentMegabytes());
}
BENCHMARK(BM_TriageWithSectionsOf100MegabyteReport)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

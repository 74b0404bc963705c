// Plain triage of a 100 MB report against `grep -c Error` over the same
// file, the floor a reader of the lines is measured against: at most three
// times as long. A quarter of the report costs a quarter of the time, and the
// plain triage holds one line at a time beyond its findings. Most of the
// report is the product's log; the event logs hold crashes of the product,
// hangs and a driver's removals, so that every event line goes through the
// event rules.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "benchmark/growth_check.h"
#include "benchmark/report_head.h"
#include "triage/scan/triage.h"

namespace {

constexpr size_t kLargeBytes = 100u << 20;
constexpr size_t kSmallBytes = kLargeBytes / 4;
constexpr double kGrepLimit = 3.0;

std::string EventLogHeader(const char* name) {
  return std::string("\r\n==========================================\r\n*** ") + name +
         " Event Log Information ***\r\nCurrent date and time: 2020.04.24  08:47:02 \r\n\r\n";
}

// A product log for 60 % of the report, then the event logs: the
// Application log's crashes and hangs for 20 %, the Setup log, the System
// log's removals for the rest.
void WriteReport(const std::string& path, size_t bytes) {
  std::ofstream out(path, std::ios::binary);
  size_t written = 0;
  const auto once = [&](const std::string& text) {
    out << text;
    written += text.size();
  };
  // `lines` again and again until the file holds `until` bytes.
  const auto until = [&](size_t until, const std::string& lines) {
    while (written < until) once(lines);
  };
  once(bench::ProductLogReportHead());
  until(bytes * 6 / 10,
        "2020-04-22 14:03:10.123 [Render] frame 1234567 presented in 16.6 ms, queue 3, "
        "probe L40 at 5.0 MHz\r\n");
  once(EventLogHeader("Applications"));
  until(bytes * 8 / 10,
        "2020.04.22  14:03:11 : Application Error : Faulting application name: Lumora.exe, "
        "version: 2.4.1.0\r\nFaulting module name: LumoraRender.dll, version: 2.4.1.0 ; \r\n"
        "* File: C:\\Program Files\\KORAVEL\\Lumora II\\lumorarender.dll \r\n"
        "2020.04.21  10:00:00 : Application Hang : The program Other.exe stopped. ; \r\n");
  once(EventLogHeader("Setup") +
       "2020.04.10 11:00:00 : Microsoft-Windows-Servicing : Package KB4556799 failed to be "
       "changed to the Installed state.\r\n");
  once(EventLogHeader("System"));
  until(bytes, "2020.04.23  07:00:05 : LmrGlide : The device was removed while in use. ; \r\n");
}

// Written once, removed when the benchmarks end.
struct ReportFile {
  explicit ReportFile(size_t bytes) : path(bench::TempPath("triage-" + std::to_string(bytes))) {
    WriteReport(path, bytes);
  }
  ~ReportFile() { std::filesystem::remove(path); }
  std::string path;
};

const std::string& ReportOf(size_t bytes) {
  static std::map<size_t, ReportFile> files;
  auto found = files.find(bytes);
  if (found == files.end()) found = files.try_emplace(bytes, bytes).first;
  return found->second.path;
}

void BM_PlainTriageOf100MegabyteReport(benchmark::State& state) {
  const std::string& small = ReportOf(kSmallBytes);
  const std::string& large = ReportOf(kLargeBytes);
  size_t findings = 0;
  double smallSeconds = 0, largeSeconds = 0;
  const auto triage = [&findings](const std::string& path) {
    findings = triage::TriageFile(path, false).findings.size();
    benchmark::DoNotOptimize(findings);
  };
  for (auto _ : state) {
    smallSeconds = bench::BestSeconds(3, [&] { triage(small); });
    largeSeconds = bench::BestSeconds(5, [&] { triage(large); });
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kLargeBytes));
  state.counters["findings"] = static_cast<double>(findings);
  state.counters["peak_MB"] = static_cast<double>(bench::TriagePeakKilobytes({large})) / 1024;
  const double grep = bench::CommandSeconds("grep -c Error '" + large + "'");
  state.counters["grep_c_seconds"] = grep;
  bench::CheckFourfoldGrowth(state, "seconds", smallSeconds, largeSeconds);
  bench::CheckRatio(state, "ratio_to_grep_c", largeSeconds, grep, kGrepLimit);
}
BENCHMARK(BM_PlainTriageOf100MegabyteReport)->Unit(benchmark::kMillisecond)->Iterations(1);

// Keeps every line for the JSON sections: its peak, in a child of its own.
void BM_TriageWithSectionsOf100MegabyteReport(benchmark::State& state) {
  const std::string& path = ReportOf(kLargeBytes);
  for (auto _ : state) {
    const triage::TriageResult result = triage::TriageFile(path, true);
    benchmark::DoNotOptimize(result.sections.size());
  }
  state.counters["peak_MB"] =
      static_cast<double>(bench::TriagePeakKilobytes({"--json", path})) / 1024;
}
BENCHMARK(BM_TriageWithSectionsOf100MegabyteReport)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

// How the triage's memory and time scale with its input. --json (with its
// sections), --html and --diff write as they read: each holds at most 64 MB
// for a 100 MB report (the diff: for two, even when every event is new),
// and costs at most 4.5 times as much for four times the input; 1,000
// reports through --json hold no more than the largest of them alone;
// --diff of installed software, which it keeps whole, stays linear. Each
// fails when its goal is missed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "benchmark/growth_check.h"

namespace {

constexpr size_t kMegabyte = 1u << 20;
constexpr double kPeakLimitMegabytes = 64;

// A report of the scanner PC's shape made on `date`: a little installed
// software, then a product log for most of it, then the Application, Setup
// and System event logs of `eventDay` (every line its own), and last
// `laterEvents` system events of a day after the old report. `bytes` is its size, give or take a line.
std::string WriteReport(const std::string& name, size_t bytes, const char* date,
                        const char* eventDay, size_t laterEvents = 0) {
  const std::string path = bench::TempPath(name);
  std::ofstream out(path, std::ios::binary);
  size_t written = 0;
  const auto put = [&](const std::string& text) {
    out << text;
    written += text.size();
  };
  put(std::string("\r\nSYSTEM INFORMATION 2.2\r\n\r\nCurrent date and time: ") + date +
      " \r\n\r\n*** Operating System *** \r\n\r\nOS build: Windows 10;   Product name: Windows 10 "
      "Pro\r\nCPU: x86 - 64\r\n\r\n*** Logical Disks *** \r\nHDD c:\\  -> Size: 243000 MB  Free: "
      "1500 MB\r\n\r\n*** Memory ***\r\nRAM Total: 8192 MB\r\nRAM Free: 3100 MB\r\n\r\n\r\n\r\n"
      "*** Universal Serial Bus controllers *** \r\n"
      "Lumora Probe L40 ; USB\\VID_1A2B&PID_0040&REV_0102 ; \r\n"
      "^ Status code (dec): 28. CM_PROB_FAILED_INSTALL\r\n\r\n"
      "*** Installed Software Information ***\r\n\r\n");
  for (int i = 0; i < 200; ++i)
    put("Program " + std::to_string(i) + "  ; Version: 1." + std::to_string(i % 7) +
        " ; Install date: 20200301\r\n");
  put("\r\n*** 4D ***\r\n\r\nRUR4D Requirements: OK\r\n"
      "\r\n==========================================\r\n"
      "C:\\ProgramData\\KORAVEL\\Lumora II\\log.txt\r\n\r\n"
      "*** Ultrasound software log file ***\r\n");
  uint64_t n = 0;
  for (; written < bytes * 6 / 10; ++n)
    put("2020-04-22 14:03:10.123 [Render] frame " + std::to_string(n) +
        " presented in 16.6 ms, queue 3, probe L40 at 5.0 MHz\r\n");
  const auto clock = [](uint64_t i) {
    char text[16];
    std::snprintf(text, sizeof text, "%02u:%02u:%02u", static_cast<unsigned>(i / 3600 % 24),
                  static_cast<unsigned>(i / 60 % 60), static_cast<unsigned>(i % 60));
    return std::string(text);
  };
  put(std::string("\r\n==========================================\r\n"
                  "*** Applications Event Log Information ***\r\nCurrent date and time: ") +
      date + " \r\n\r\n");
  for (; written < bytes * 8 / 10; ++n)
    put(std::string(eventDay) + "  " + clock(n) +
        " : Application Error : Faulting application name: Lumora.exe, version: 2.4.1." +
        std::to_string(n) + "\r\nFaulting module name: LumoraRender.dll ; \r\n");
  put(std::string("\r\n==========================================\r\n"
                  "*** Setup Event Log Information ***\r\nCurrent date and time: ") +
      date + " \r\n\r\n" + eventDay + "  06:00:00 : Windows Update : Installed. ; \r\n");
  put(std::string("\r\n==========================================\r\n"
                  "*** System Event Log Information ***\r\nCurrent date and time: ") +
      date + " \r\n\r\n");
  for (; written < bytes; ++n)
    put(std::string(eventDay) + "  " + clock(n) + " : Lumora L40 : The device was removed " +
        std::to_string(n) + ". ; \r\n");
  for (size_t i = 0; i < laterEvents; ++i)
    put("2020.04.30  " + clock(i) + " : lmrqx2 : The scanner firmware did not answer " +
        std::to_string(i) + ". ; \r\n");
  return path;
}

struct Run {
  double seconds = 0;  // the best of three
  long peakKilobytes = 0;
};

Run RunChild(const std::vector<std::string>& args) {
  Run run;
  run.seconds = bench::BestSeconds(3, [&] { run.peakKilobytes = bench::TriagePeakKilobytes(args); });
  return run;
}

// The mode's arguments for one input size (a report's path, or two).
using ModeArgs = std::vector<std::string> (*)(size_t bytes);

// A 25 MB input against a 100 MB one: the larger's peak at most 64 MB, its
// time at most 4.5 times the smaller's.
void CheckBoundedAndLinear(benchmark::State& state, const std::string& what, ModeArgs args) {
  Run small;
  Run large;
  for (auto _ : state) {
    for (const auto& [bytes, run] : {std::pair{25 * kMegabyte, &small}, {100 * kMegabyte, &large}}) {
      const std::vector<std::string> arguments = args(bytes);
      *run = RunChild(arguments);
      for (const std::string& argument : arguments)
        if (argument.rfind(bench::TempPath("scaling-"), 0) == 0) std::filesystem::remove(argument);
    }
  }
  state.counters["peak_25MB_MB"] = static_cast<double>(small.peakKilobytes) / 1024;
  state.counters["peak_100MB_MB"] = static_cast<double>(large.peakKilobytes) / 1024;
  bench::CheckFourfoldGrowth(state, what + "_s", small.seconds, large.seconds);
  if (static_cast<double>(large.peakKilobytes) / 1024 > kPeakLimitMegabytes)
    state.SkipWithError((what + " of 100 MB holds more than 64 MB").c_str());
}

std::string ReportOf(size_t bytes) {
  return WriteReport("scaling-" + std::to_string(bytes / kMegabyte) + "MB.log", bytes,
                     "2020.04.24  08:46:30", "2020.04.22");
}

void BM_JsonWithSectionsOf100MegabytesIsBounded(benchmark::State& state) {
  CheckBoundedAndLinear(state, "json", [](size_t bytes) {
    return std::vector<std::string>{"--json", ReportOf(bytes)};
  });
}
BENCHMARK(BM_JsonWithSectionsOf100MegabytesIsBounded)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PageOf100MegabytesIsBounded(benchmark::State& state) {
  CheckBoundedAndLinear(state, "html", [](size_t bytes) {
    return std::vector<std::string>{"--html", bench::TempPath("scaling-page.html"), ReportOf(bytes)};
  });
  std::filesystem::remove(bench::TempPath("scaling-page.html"));
}
BENCHMARK(BM_PageOf100MegabytesIsBounded)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same PC a week later: a product log and events of its own, a
// thousand events newer than the old report.
void BM_DiffOfTwo100MegabyteReportsIsBounded(benchmark::State& state) {
  CheckBoundedAndLinear(state, "diff", [](size_t bytes) {
    const std::string size = std::to_string(bytes / kMegabyte);
    return std::vector<std::string>{
        "--json", "--diff", ReportOf(bytes),
        WriteReport("scaling-" + size + "MB-later.log", bytes, "2020.05.01  08:46:30",
                    "2020.04.23", 1000)};
  });
}
BENCHMARK(BM_DiffOfTwo100MegabyteReportsIsBounded)->Unit(benchmark::kMillisecond)->Iterations(1);

// The worst case: every event of the new report is newer than the old
// report, so every one is a change (tens of MB of them), kept only as the
// comparison's lines and written as found.
void BM_DiffWhereEveryEventIsNewIsBounded(benchmark::State& state) {
  CheckBoundedAndLinear(state, "diff_all_new", [](size_t bytes) {
    const std::string size = std::to_string(bytes / kMegabyte);
    return std::vector<std::string>{
        "--json", "--diff", ReportOf(bytes),
        WriteReport("scaling-" + size + "MB-all-new.log", bytes, "2020.05.01  08:46:30",
                    "2020.04.30")};
  });
}
BENCHMARK(BM_DiffWhereEveryEventIsNewIsBounded)->Unit(benchmark::kMillisecond)->Iterations(1);

// 999 reports of 100 KB and one of 20 MB, the largest last: the peak is the
// largest one's alone, with and without the sections.
void BM_JsonOfThousandReportsHoldsOneAtATime(benchmark::State& state) {
  const std::string large = WriteReport("thousand-large.log", 20 * kMegabyte,
                                        "2020.04.24  08:46:30", "2020.04.22");
  const std::string small = WriteReport("thousand-small.log", 100 * 1024, "2020.04.24  08:46:30",
                                        "2020.04.22");
  for (auto _ : state) {
    for (const bool sections : {true, false}) {
      std::vector<std::string> args = {"--json"};
      if (!sections) args.push_back("--no-sections");
      std::vector<std::string> one = args;
      one.push_back(large);
      args.insert(args.end(), 999, small);
      args.push_back(large);
      const long onePeak = bench::TriagePeakKilobytes(one);
      const long thousandPeak = bench::TriagePeakKilobytes(args);
      const std::string name = sections ? "sections_" : "no_sections_";
      state.counters[name + "peak_largest_MB"] = static_cast<double>(onePeak) / 1024;
      state.counters[name + "peak_1000_MB"] = static_cast<double>(thousandPeak) / 1024;
      if (thousandPeak > onePeak + onePeak / 10)
        state.SkipWithError("1,000 reports hold more than 1.1 times the largest one's peak");
    }
  }
  std::filesystem::remove(large);
  std::filesystem::remove(small);
}
BENCHMARK(BM_JsonOfThousandReportsHoldsOneAtATime)->Unit(benchmark::kMillisecond)->Iterations(1);

// A report of the scanner PC's shape with `software` installed-software
// lines; `version` changes every line's version.
std::string WriteSoftwareReport(const std::string& name, size_t software, int version) {
  const std::string path = bench::TempPath(name);
  std::ofstream out(path, std::ios::binary);
  out << "\r\nSYSTEM INFORMATION 2.2\r\n\r\nCurrent date and time: 2020.04.24  08:46:30 \r\n\r\n"
         "*** Operating System *** \r\n\r\nOS build: Windows 10;   Product name: Windows 10 Pro\r\n"
         "CPU: x86 - 64\r\n\r\n*** Installed Software Information ***\r\n\r\n";
  for (size_t i = 0; i < software; ++i)
    out << "Program " << i << "  ; Version: " << version << "." << (i % 97)
        << " ; Install date: 20200301\r\n";
  out << "\r\n*** 4D ***\r\n\r\nRUR4D Requirements: OK\r\n";
  return path;
}

double DiffSeconds(size_t lines) {
  const std::string before = WriteSoftwareReport("software-old.log", lines, 1);
  const std::string after = WriteSoftwareReport("software-new.log", lines, 2);
  const double seconds = RunChild({"--diff", before, after}).seconds;
  std::filesystem::remove(before);
  std::filesystem::remove(after);
  return seconds;
}

// 10,000 lines against 40,000: the comparison's hash tables stay in the same
// cache level at both sizes (at 160,000 lines every look-up misses it, the
// memory's cost rather than the comparison's), and anything quadratic
// still shows as 16 times the cost.
void BM_DiffOfInstalledSoftwareIsLinear(benchmark::State& state) {
  double small = 0;
  double large = 0;
  for (auto _ : state) {
    small = DiffSeconds(10000);
    large = DiffSeconds(40000);
  }
  bench::CheckFourfoldGrowth(state, "diff_software_s", small, large);
}
BENCHMARK(BM_DiffOfInstalledSoftwareIsLinear)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

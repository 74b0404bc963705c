// The page of a 30 MB report: written as the report is read (the peak
// memory of writing it stays far below the report's size), and loaded in
// Chromium within twice the time of the same text in one <pre>. Each page
// is loaded to a screenshot (parsed, laid out, painted) in a fresh headless
// Chromium, best of three; the time of an empty page is the browser's own
// start, and the ratio is given with and without it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "benchmark/growth_check.h"
#include "benchmark/report_head.h"
#include "triage/fleet/html_page.h"
#include "triage/input/code_page.h"
#include "triage/output/exit_codes.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t kReportBytes = 30u << 20;

const triage::CodePage& Cp1252() {
  static const triage::CodePage codePage = *triage::CodePage::Find(1252);
  return codePage;
}

// A report whose product log is most of it, with a crash now and then.
std::string WriteReport(const fs::path& folder) {
  const std::string path = (folder / "report.log").string();
  std::ofstream out(path, std::ios::binary);
  out << bench::ProductLogReportHead();
  size_t written = bench::ProductLogReportHead().size();
  for (uint64_t n = 0; written < kReportBytes * 9 / 10; ++n) {
    const std::string line = "2020-04-22 14:03:10.123 [Render] frame " + std::to_string(n) +
                             " presented in 16.6 ms, queue 3, probe L40 at 5.0 MHz <ok>\r\n";
    out << line;
    written += line.size();
  }
  out << "\r\n==========================================\r\n"
         "*** Applications Event Log Information ***\r\n"
         "Current date and time: 2020.04.24  08:47:02 \r\n\r\n";
  const std::string crash =
      "2020.04.22  14:03:11 : Application Error : Faulting application name: Lumora.exe, "
      "version: 2.4.1.0\r\nFaulting module name: LumoraRender.dll, version: 2.4.1.0 ; \r\n";
  while (written < kReportBytes) {
    out << crash;
    written += crash.size();
  }
  return path;
}

// The same text in one <pre>, under the same policy.
std::string WritePrePage(const std::string& report, const fs::path& folder) {
  const std::string path = (folder / "pre.html").string();
  std::ifstream in(report, std::ios::binary);
  std::ofstream out(path, std::ios::binary);
  out << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">\n"
         "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'\">\n"
         "<title>pre</title></head><body><pre>";
  const triage::CodePage& codePage = Cp1252();
  std::string line;
  while (std::getline(in, line)) out << triage::HtmlEscaped(codePage.ToUtf8(line)) << '\n';
  out << "</pre></body></html>\n";
  return path;
}

std::string WriteEmptyPage(const fs::path& folder) {
  const std::string path = (folder / "empty.html").string();
  std::ofstream(path) << "<!DOCTYPE html><html><head><title>e</title></head><body></body></html>";
  return path;
}

// Seconds until a fresh headless Chromium has the page on its screenshot.
double LoadSeconds(const std::string& page, const fs::path& folder) {
  const std::string sandbox = getuid() == 0 ? " --no-sandbox" : "";
  const std::string command =
      "timeout 300 chromium --headless --disable-gpu --disable-quic --no-first-run "
      "--disable-background-networking --disable-component-update --disable-sync "
      "--user-data-dir=" + (folder / "profile").string() + sandbox +
      " --window-size=1280,900 --screenshot=" + (folder / "shot.png").string() + " 'file://" +
      page + "' >/dev/null 2>&1";
  double best = 1e9;
  for (int run = 0; run < 3; ++run) {
    fs::remove_all(folder / "profile");
    const auto start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0) return -1;
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
                              .count());
  }
  return best;
}

void BM_ReportPageInChromium(benchmark::State& state) {
  const fs::path folder = fs::temp_directory_path() / "diagsnap-page-benchmark";
  fs::remove_all(folder);
  fs::create_directories(folder);
  const std::string report = WriteReport(folder);
  const std::string page = (folder / "page.html").string();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    std::ostringstream err;
    if (triage::WriteHtmlPage(report, page, Cp1252(), err) == triage::kExitBadInput) {
      state.SkipWithError(err.str().c_str());
      return;
    }
    state.counters["write_s"] =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  const long peak = bench::TriagePeakKilobytes({"--html", page, report});
  const std::string pre = WritePrePage(report, folder);
  const double empty = LoadSeconds(WriteEmptyPage(folder), folder);
  const double prePage = LoadSeconds(pre, folder);
  const double reportPage = LoadSeconds(page, folder);
  if (empty < 0 || prePage < 0 || reportPage < 0) {
    state.SkipWithError("chromium failed");
    return;
  }
  const double ratio = reportPage / prePage;
  const double netRatio = (reportPage - empty) / (prePage - empty);
  state.counters["report_MB"] = static_cast<double>(fs::file_size(report)) / (1 << 20);
  state.counters["page_MB"] = static_cast<double>(fs::file_size(page)) / (1 << 20);
  state.counters["write_peak_MB"] = static_cast<double>(peak) / 1024;
  state.counters["load_page_s"] = reportPage;
  state.counters["load_pre_s"] = prePage;
  state.counters["load_empty_s"] = empty;
  state.counters["ratio"] = ratio;
  state.counters["ratio_without_start"] = netRatio;
  std::cout << "page of a 30 MB report: loads in " << reportPage << " s, the same text in one "
            << "<pre> in " << prePage << " s: ratio " << ratio << " (" << netRatio
            << " without the browser's start of " << empty << " s); goal: under 2\n";
  if (ratio > 2) state.SkipWithError("the page loads more than twice as slowly as <pre>");
  fs::remove_all(folder);
}
BENCHMARK(BM_ReportPageInChromium)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

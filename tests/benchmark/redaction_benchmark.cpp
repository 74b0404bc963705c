// --redact over a fleet: its cost follows the bytes, not the number of
// values the table knows (reports of 4,000 PCs cost at most 4.5 times those
// of 1,000), --summary --redact costs at most twice --summary, and the
// memory peak stays bounded: at most 64 MB for a 100 MB report, and for
// 1,000 reports what the largest of them takes beyond the values' table.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "benchmark/growth_check.h"
#include "triage/cli/run_triage.h"

namespace {

namespace fs = std::filesystem;

std::string Ip(int pc) {
  return "10." + std::to_string(pc >> 16 & 0xFF) + "." + std::to_string(pc >> 8 & 0xFF) + "." +
         std::to_string(pc & 0xFF);
}

// The report of one PC of a hospital's fleet: its own user, host, address,
// adapters and scanner, named in its sections, event messages and a
// product log, with `eventLines` events. All MAC addresses of the fleet
// start alike, as one maker's do.
std::string PcReport(int pc, size_t eventLines) {
  const std::string n = std::to_string(pc);
  const std::string user = "tech" + n, host = "WARD" + n + "-PC", ip = Ip(pc);
  std::string text =
      "\r\nSYSTEM INFORMATION 2.2\r\n\r\nCurrent date and time: 2020.04.24  08:46:30 \r\n"
      "\r\n*** Operating System *** \r\n\r\nOS build: Windows 10;   Product name: Windows 10 "
      "Pro\r\nCPU: x86 - 64\r\nWARNING. Not a 32-bit operating system.\r\n"
      "\r\n*** Logical Disks *** \r\nHDD c:\\  -> Size: 243000 MB  Free: 91500 MB\r\n"
      "\r\n*** Memory ***\r\nRAM Total: 8192 MB\r\nRAM Free: 3100 MB\r\n\r\n"
      "*** WMI INFORMATION ***\r\nNetwork: \t\t\tEthernet Connection I219-LM -> " + bench::PcMac(pc, 1) +
      "  \r\n \t\t\tWireless-AC 9560 -> " + bench::PcMac(pc, 2) + ";  \r\nIP Address: \t\t" + ip +
      "\r\nPrinter: \t\t\t\\\\" + host + "\\Ward Laser  Port: \r\n"
      "\r\n\r\n*** Universal Serial Bus controllers *** \r\n"
      "USB Root Hub: USB xHCI Compliant Host Controller; PCI\\VEN_8086&DEV_A2AF\r\n"
      "      USB Device: VID=1fc9; PID=2017; REV=0200; Manufacturer[01]=KORAVEL; "
      "Product[02]=Lumora II Probe; SerialNumber[03]=KV2-" + n + "; \r\n"
      "\r\n*** Imaging devices *** \r\n"
      "Lumora II Ultrasound Probe ; USB\\VID_1FC9&PID_2017&REV_0200 ; \r\n"
      "\r\n*** Installed Software Information ***\r\n\r\n"
      "Lumora II  ; Version: 2.4.1.0 ; Install date: 20200301\r\n"
      "\r\n*** 4D ***\r\n\r\nRUR4D Requirements: OK\r\n"
      "\r\n==========================================\r\n"
      "C:\\ProgramData\\KORAVEL\\Lumora II\\log.txt\r\n\r\n"
      "*** Ultrasound software log file ***\r\n";
  for (int i = 0; i < 200; ++i)
    text += "2020-04-22 14:03:10.123 [Render] frame 1234567 presented in 16.6 ms, queue 3\r\n";
  for (const char* log : {"Applications", "Setup", "System"})
    text += std::string("\r\n==========================================\r\n*** ") + log +
            " Event Log Information ***\r\nCurrent date and time: 2020.04.24  08:46:30 \r\n\r\n";
  const std::string events[] = {
      "2020.04.23  07:00:05 : LmrGlide : The device was removed while in use. ; \r\n",
      "2020.04.23  07:01:10 : Winlogon : User " + user + " logged on to " + host +
          " from " + ip + " (C:\\Users\\" + user + "\\AppData\\Local) ; \r\n",
      "2020.04.23  07:02:44 : Tcpip : The system detected an address conflict for IP address " +
          ip + " with the system having network hardware address " + bench::PcMac(pc, 1) + ". ; \r\n",
      "2020.04.23  07:03:00 : Service Control Manager : The Lumora Update service entered the "
      "stopped state after 12 seconds; account HOSPITAL\\" + user + " ; \r\n"};
  for (size_t i = 0; i < eventLines; ++i) text += events[i % 4];
  return text;
}

// Folders of reports, one PC each, written once and removed when the
// benchmarks end.
class Fleet {
 public:
  Fleet() : folder_(bench::TempPath("redaction-fleet")) {
    fs::remove_all(folder_);
    Write("pcs-1000", 0, 1000);
    Write("pcs-4000", 1000, 4000);
  }
  ~Fleet() { fs::remove_all(folder_); }
  std::string Folder(const std::string& name) const { return (folder_ / name).string(); }
  std::string Out(const std::string& name) const { return (folder_ / ("out-" + name)).string(); }

 private:
  void Write(const std::string& name, int first, int pcs) {
    fs::create_directories(folder_ / name);
    for (int pc = first; pc < first + pcs; ++pc)
      std::ofstream(folder_ / name / ("diagsnap-" + std::to_string(pc) + ".log"),
                    std::ios::binary)
          << PcReport(pc, 150);
  }
  fs::path folder_;
};

const Fleet& TheFleet() {
  static const Fleet fleet;
  return fleet;
}

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The least processor time (user and system) of three runs of the triage
// with `args`, in seconds; 0 when one fails. Processor time, not the
// clock's, since the machine these run on is shared.
double TriageSeconds(const std::vector<std::string>& args) {
  bool ran = true;
  double best = 0;
  for (int run = 0; run < 3; ++run) {
    bench::DiscardingStream out;
    const double start = CpuSeconds();
    ran = ran && triage::RunTriage(args, out, out) != triage::kExitBadInput;
    const double seconds = CpuSeconds() - start;
    if (run == 0 || seconds < best) best = seconds;
  }
  return ran ? best : 0;
}

std::vector<std::string> Redact(const std::string& fleet, std::vector<std::string> mode = {}) {
  mode.insert(mode.end(), {"--redact", TheFleet().Out(fleet), "--force", TheFleet().Folder(fleet)});
  return mode;
}

void BM_RedactionFollowsTheBytesNotTheValues(benchmark::State& state) {
  TheFleet();
  for (auto _ : state) {
    const double small = TriageSeconds(Redact("pcs-1000"));
    const double large = TriageSeconds(Redact("pcs-4000"));
    if (small <= 0 || large <= 0) {
      state.SkipWithError("the redaction failed");
      break;
    }
    bench::CheckFourfoldGrowth(state, "redact_seconds", small, large);
  }
}
BENCHMARK(BM_RedactionFollowsTheBytesNotTheValues)->Unit(benchmark::kSecond)->Iterations(1);

void BM_SummaryUnderRedactionCostsAtMostTwiceTheSummary(benchmark::State& state) {
  TheFleet();
  for (auto _ : state) {
    const double summary = TriageSeconds({"--summary", TheFleet().Folder("pcs-1000")});
    const double redacted = TriageSeconds(Redact("pcs-1000", {"--summary"}));
    if (summary <= 0 || redacted <= 0) {
      state.SkipWithError("the summary failed");
      break;
    }
    state.counters["summary_seconds"] = summary;
    state.counters["summary_redact_seconds"] = redacted;
    bench::CheckRatio(state, "summary_redact_to_summary", redacted, summary, 2.0);
  }
}
BENCHMARK(BM_SummaryUnderRedactionCostsAtMostTwiceTheSummary)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

void BM_RedactionMemoryStaysBounded(benchmark::State& state) {
  TheFleet();
  const std::string big = bench::TempPath("redaction-100MB.log");
  {
    std::ofstream out(big, std::ios::binary);
    out << PcReport(7, 100u * 1000 * 1000 / 110);
  }
  const std::string largest = bench::TempPath("redaction-largest");
  fs::create_directories(largest);
  fs::copy_file(TheFleet().Folder("pcs-1000") + "/diagsnap-999.log", largest + "/diagsnap-999.log",
                fs::copy_options::overwrite_existing);
  for (auto _ : state) {
    const long bigPeak = bench::TriagePeakKilobytes(
        {"--redact", bench::TempPath("redaction-out-big"), "--force", big});
    const long onePeak = bench::TriagePeakKilobytes(
        {"--redact", bench::TempPath("redaction-out-one"), "--force", largest});
    const long allPeak = bench::TriagePeakKilobytes(Redact("pcs-1000"));
    state.counters["peak_MB_100MB_report"] = static_cast<double>(bigPeak) / 1024;
    state.counters["peak_MB_largest_of_1000"] = static_cast<double>(onePeak) / 1024;
    state.counters["peak_MB_1000_reports"] = static_cast<double>(allPeak) / 1024;
    // The table of 1,000 PCs' values is the only thing that grows: a few
    // thousand values, well under 4 MB with their hashes.
    if (bigPeak > 64 * 1024)
      state.SkipWithError("a 100 MB report took more than 64 MB");
    else if (allPeak > onePeak + 4 * 1024)
      state.SkipWithError("the memory peak grew with the number of reports");
  }
  fs::remove(big);
  for (const char* out : {"redaction-out-big", "redaction-out-one", "redaction-largest"})
    fs::remove_all(bench::TempPath(out));
}
BENCHMARK(BM_RedactionMemoryStaysBounded)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

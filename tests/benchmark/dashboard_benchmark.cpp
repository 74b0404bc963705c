// --dashboard over a store of 10,000 reports of 1,000 PCs, with the pages of
// the 50 PCs it lists: under 5 s on one core (the program uses one thread;
// run it under `taskset -c 0` to hold it to one), stated against a plain
// SELECT count(*) over the same store; and the cost of 10,000 against
// that of 2,500 grows no more than 4.5 times.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "triage/input/code_page.h"
#include "triage/store/dashboard_command.h"
#include "triage/store/report_store.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPcs = 1000;

std::string Mac(int pc) {
  char mac[18];
  std::snprintf(mac, sizeof mac, "A4:BB:6D:%02X:%02X:%02X", (pc >> 16) & 0xFF, (pc >> 8) & 0xFF,
                pc & 0xFF);
  return mac;
}

// A report of PC number % 1000, dated over sixteen weeks of 2020: every
// tenth with a probe whose driver failed, some without the scanner, three
// product versions, a product log for most of its 12 KB.
std::string Report(int number, int reports) {
  const int pc = number % kPcs;
  const int day = number * 112 / reports;  // from Monday 2020-01-06
  static const int kMonthDays[] = {31, 29, 31, 30, 31};
  int month = 0, date = 6 + day;
  while (date > kMonthDays[month]) date -= kMonthDays[month++];
  char line[96];
  std::snprintf(line, sizeof line, "Current date and time: 2020.%02d.%02d  %02d:%02d:30 \r\n",
                month + 1, date, 8 + number % 9, number % 60);
  const char* version = pc % 7 == 0 ? "2.3.9.1" : day > 56 && pc % 3 == 1 ? "2.5.0.3" : "2.4.1.0";
  std::string text =
      std::string("\r\nSYSTEM INFORMATION 2.2\r\n\r\n") + line +
      "\r\n*** Operating System *** \r\n\r\nOS build: Windows 10;   Product name: Windows 10 "
      "Pro\r\nCPU: x86 - 64\r\nWARNING. Not a 32-bit operating system.\r\n"
      "\r\n*** Logical Disks *** \r\nHDD c:\\  -> Size: 243000 MB  Free: " +
      (number % 13 == 0 ? "1500" : "91500") +
      " MB\r\n\r\n*** Memory ***\r\nRAM Total: 8192 MB\r\nRAM Free: 3100 MB\r\n\r\n"
      "*** WMI INFORMATION ***\r\nNetwork: \t\t\tEthernet Connection I219-LM -> " +
      Mac(pc) + "  \r\n\r\n\r\n*** Universal Serial Bus controllers *** \r\n"
      "USB Root Hub: USB xHCI Compliant Host Controller; PCI\\VEN_8086&DEV_A2AF\r\n" +
      (number % 17 == 0 ? std::string()
                        : "      USB Device: VID=1fc9; PID=2017; REV=0200; "
                          "Manufacturer[01]=KORAVEL; Product[02]=Lumora II Probe; "
                          "SerialNumber[03]=KV2-" + std::to_string(pc) + "; \r\n") +
      "\r\n*** Imaging devices *** \r\nLumora II Ultrasound Probe ; "
      "USB\\VID_1FC9&PID_2017&REV_0200 ; \r\n" +
      (number % 10 == 0 ? "^ Status code (dec): 39. CM_PROB_DRIVER_FAILED_LOAD\r\n" : "") +
      "\r\n*** Installed Software Information ***\r\n\r\nLumora II  ; Version: " + version +
      " ; Install date: 20200301\r\n\r\n*** 4D ***\r\n\r\nRUR4D Requirements: OK\r\n"
      "\r\n==========================================\r\n"
      "C:\\ProgramData\\KORAVEL\\Lumora II\\log.txt\r\n\r\n"
      "*** Ultrasound software log file ***\r\n";
  const std::string logLine =
      "2020-04-22 14:03:10.123 [Render] frame 1234567 presented in 16.6 ms, queue 3\r\n";
  while (text.size() < 12 * 1024) text += logLine;
  return text + "\r\n==========================================\r\n"
                "*** System Event Log Information ***\r\n" + line +
         "\r\n2020.04.23  07:00:05 : LmrGlide : The device was removed while in use. ; \r\n";
}

// A store of `reports` reports in a folder of its own, made once.
struct Fleet {
  explicit Fleet(int reports)
      : folder(fs::temp_directory_path() / ("diagsnap-dashboard-benchmark-" +
                                            std::to_string(reports))) {
    fs::remove_all(folder);
    fs::create_directories(folder / "pages");
    const fs::path report = folder / "report.log";
    triage::ReportStore store((folder / "fleet.sqlite").string());
    const triage::CodePage codePage = *triage::CodePage::Find(1252);
    for (int i = 0; i < reports; ++i) {
      std::ofstream(report, std::ios::binary | std::ios::trunc) << Report(i, reports);
      store.Add(report.string(), codePage);
    }
  }
  ~Fleet() { fs::remove_all(folder); }
  std::string Store() const { return (folder / "fleet.sqlite").string(); }
  fs::path folder;
};

double ProcessSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

struct Cost {
  double dashboard = 0, count = 0;  // seconds on the clock
  double dashboardCpu = 0;          // seconds of the process's own time
};

double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The dashboard, then the plain count, each opening the store afresh.
Cost Measure(const Fleet& fleet) {
  Cost cost;
  std::ostringstream out, err;
  double start = Now();
  const double cpu = ProcessSeconds();
  const int code = triage::WriteDashboard(fleet.Store(), (fleet.folder / "pages" / "fleet.html").string(),
                                          "", "", out, err);
  cost.dashboard = Now() - start;
  cost.dashboardCpu = ProcessSeconds() - cpu;
  if (code != 0) return {-1, -1, -1};
  start = Now();
  sqlite3* db = nullptr;
  int64_t reports = -1;
  if (sqlite3_open_v2(fleet.Store().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM reports", -1, &statement, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
      reports = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  cost.count = Now() - start;
  return reports < 0 ? Cost{-1, -1, -1} : cost;
}

void BM_DashboardOf10000StoredReports(benchmark::State& state) {
  const Fleet small(2500), large(10000);
  Cost smallCost, largeCost;
  for (auto _ : state) {
    smallCost = Measure(small);
    largeCost = Measure(large);
  }
  state.counters["seconds_2500"] = smallCost.dashboard;
  state.counters["seconds_10000"] = largeCost.dashboard;
  state.counters["cpu_seconds_10000"] = largeCost.dashboardCpu;
  state.counters["count_seconds_10000"] = largeCost.count;
  state.counters["ratio_to_count_10000"] =
      largeCost.count > 0 ? largeCost.dashboard / largeCost.count : 0;
  state.counters["growth_x4"] = smallCost.dashboard > 0 ? largeCost.dashboard / smallCost.dashboard : 0;
  if (smallCost.dashboard < 0 || largeCost.dashboard < 0)
    state.SkipWithError("the dashboard failed");
  else if (largeCost.dashboard >= 5)
    state.SkipWithError("10,000 stored reports took 5 s or more");
  else if (largeCost.dashboard > smallCost.dashboard * 4.5)
    state.SkipWithError("four times the reports cost more than 4.5 times as much");
}
BENCHMARK(BM_DashboardOf10000StoredReports)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

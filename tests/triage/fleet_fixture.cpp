#include "triage/fleet_fixture.h"

#include <cctype>
#include <cstdio>
#include <ctime>

#include "common/progress.h"
#include "config/product_files.h"
#include "machines/gathered_report.h"
#include "machines/product_files_machine.h"
#include "machines/scanner_pc.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_file_store.h"
#include "platform/fake/fake_libraries.h"
#include "platform/fake/fake_reset.h"

namespace triage_test {
namespace {

constexpr char kGatheredMac[] = "A4:BB:6D:12:34:56";

std::tm Day(int offset) {
  std::tm day{};
  day.tm_year = 2020 - 1900;
  day.tm_mon = 0;
  day.tm_mday = 6 + offset;
  day.tm_hour = 12;
  const std::time_t time = timegm(&day);
  gmtime_r(&time, &day);
  return day;
}

// The scanner PC set right: its first drivers installed, the probe's driver
// loaded, the renderer's dependency back, no crash dump.
void Mend() {
  for (size_t i = 0; i < 4; ++i)
    product_files_test::StageModule(
        std::string("C:\\Windows\\system32\\drivers\\") + config::kDriverFiles[i].name, 3, 1,
        7, 0, std::string(2048, 'd'), fake::FileTimeOf(2020, 3, 1, 9, 0, 0), {2, 4, 1, 0});
  ClearProbeProblem();
  fake::Libraries().Add("C:\\Windows\\system32\\LumRender3D.dll").loadable = true;
  fake::FileStore().Remove("C:\\Windows\\Minidump\\042120-10437-01.dmp");
  fake::FileStore().Remove("C:\\Users\\tech\\AppData\\Local\\CrashDumps\\Lumora.exe.4120.dmp");
}

}  // namespace

std::string FleetMac(int pc) {
  char mac[18];
  std::snprintf(mac, sizeof mac, "A4:BB:6D:00:%02X:%02X", (pc >> 8) & 0xFF, pc & 0xFF);
  return mac;
}

void ReplaceEvery(std::string& text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

std::vector<std::string> GatherFleet(const TempFolder& folder, int pcs, int reports) {
  std::vector<std::string> paths;
  const int days = kFleetWeeks * 7;
  for (int i = 0; i < reports; ++i) {
    const int pc = i % pcs;
    // Each PC reports over the whole time, the reports of all spread evenly.
    const int offset = static_cast<int>((static_cast<long>(i) * days) / reports);
    const bool late = offset >= days - 4 * 7;
    fake::ResetMachine();
    common::Progress() = common::ProgressState();
    if (pc % 11 == 7)
      DescribeScannerPcWithoutProduct();
    else
      DescribeScannerPc();
    if (pc % 11 != 7) {
      if (pc % 6 == 0)
        InstallProgram("{6E1F0D2A-LUMORA}", "Lumora II", "2.3.9.1");
      else if (pc % 3 == 1 && offset >= days / 2)
        InstallProgram("{6E1F0D2A-LUMORA}", "Lumora II", "2.5.0.3");
    }
    if ((pc + i / pcs) % 3 == 0) ClearProbeProblem();
    // A third of the PCs mended, one of them falling sick again late.
    if (pc % 3 == 2 && pc % 11 != 7 && !(late && pc % 4 == 0)) Mend();
    if (late && pc % 4 == 0) UnplugScanner();
    if (pc % 9 == 5 && i % 2 == 0) LoseUsb();
    const std::tm day = Day(offset);
    fake::Clock().now = {day.tm_year + 1900, day.tm_mon + 1, day.tm_mday, 8 + pc % 9,
                         (i * 7) % 60, (i * 13) % 60};
    std::string text = GatherWholeReport();
    std::string lower = kGatheredMac, mac = FleetMac(pc), lowerMac = FleetMac(pc);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (char& c : lowerMac) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    ReplaceEvery(text, kGatheredMac, mac);
    ReplaceEvery(text, lower, lowerMac);
    paths.push_back(folder.Write("fleet-" + std::to_string(i) + ".log", text));
  }
  return paths;
}

}  // namespace triage_test

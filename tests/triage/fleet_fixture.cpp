#include "triage/fleet_fixture.h"

#include <cctype>
#include <cstdio>
#include <ctime>

#include "common/progress.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_reset.h"
#include "triage/gathered_report.h"
#include "triage/scanner_pc_report.h"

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

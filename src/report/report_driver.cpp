#include "report/report_driver.h"

#include <utility>

#include "common/program_folder.h"
#include "common/progress.h"
#include "common/report_text.h"
#include "config/product.h"
#include "config/program.h"
#include "platform/clock.h"
#include "platform/device_setup.h"
#include "platform/fault_guard.h"

namespace report {

using common::FormatDateLine;
using common::OwnProgramFolder;
using common::Progress;
using common::ProgressState;
using common::TickProgress;

namespace {

using platform::kDigcfAllClasses;
using platform::kDigcfPresent;
// The devices of no class can only be had from a set of every class.
constexpr uint32_t kDigcfPresentOfAllClasses = kDigcfPresent | kDigcfAllClasses;
constexpr int kEnoughSystemEvents = 300;
constexpr size_t kShortestWmiInventory = 10;

// Runs one guarded piece of a step: a failure, an exception or a hardware
// fault, loses what the piece had not yet appended, and the step goes on.
template <typename Piece>
void Guarded(Piece&& piece) {
  try {
    platform::RunFaultGuarded(piece);
  } catch (...) {
  }
}

// A collector's text as a C string: up to its first NUL. Each collector's
// text is cut on its own, so a NUL in one leaves the next one whole.
template <typename Collector, typename... Args>
std::string Collect(const Collector& collector, Args&&... args) {
  if (!collector) return std::string();
  return std::string(collector(std::forward<Args>(args)...).c_str());
}

// A piece's whole text, NULs and all; empty when its slot is.
template <typename Collector, typename... Args>
std::string Whole(const Collector& collector, Args&&... args) {
  if (!collector) return std::string();
  return collector(std::forward<Args>(args)...);
}

std::string TitleBlock() {
  return std::string("\r\n") + config::kReportTitle + " " + config::kProgramVersion + "\r\n" +
         "\r\n" + FormatDateLine(platform::GetClock().Now()) + "\r\n";
}

}  // namespace

ReportDriver::ReportDriver(SectionCollectors collectors) : collectors_(std::move(collectors)) {}

std::string ReportDriver::WmiBlock() {
  std::string block;
  Guarded([&] { block = Collect(collectors_.wmiInventory); });
  if (block.size() < kShortestWmiInventory) {
    wmiAvailable = false;
    block += "WARNING. WMI information not available. Will use other methods.";
    block += "\r\n";
    Guarded([&] { block += Collect(collectors_.machineSummary); });
  }
  return "\r\n" + block;
}

std::string ReportDriver::EventLogs() {
  std::string text = "\r\n";
  Guarded([&] {
    int systemEvents = 0;
    std::string logs = Collect(collectors_.eventLogsWmi, 5, systemEvents);
    for (int days : {10, 20}) {
      if (systemEvents >= kEnoughSystemEvents) break;
      systemEvents = 0;
      TickProgress(false);
      logs = Collect(collectors_.eventLogsWmi, days, systemEvents);
      TickProgress(false);
    }
    text += logs;
  });
  Guarded([&] {
    if (wmiAvailable) return;
    text +=
        "WARNING. WMI information not available.\r\nWill try to get driver log data without "
        "WMI.\r\nAlternative way is to use Dureravoza Vezorur Evarera utility at Windows system "
        "tray.\r\n";
    text += "\r\n";
    int systemEvents = 0;
    TickProgress(false);
    const std::string classic = Collect(collectors_.eventLogsClassic, systemEvents);
    TickProgress(false);
    text += classic;
  });
  return text;
}

std::string ReportDriver::GatherReport(int step) {
  TickProgress(false);
  std::string text;
  const auto runs = [step](int number) { return step == number || step < 0; };
  const SectionCollectors& c = collectors_;

  // A section that follows the previous one after a blank line.
  const auto section = [&](int number, const SectionCollectors::Section& collector) {
    if (!runs(number)) return;
    Guarded([&] {
      text += "\r\n";
      text += Collect(collector);
    });
  };
  const auto devices = [&](int number, const char* className, const char* header,
                           uint32_t flags) {
    if (!runs(number)) return;
    Guarded([&] {
      text += "\r\n";
      text += Collect(c.devicesOfClass, std::string(className), std::string(header), flags);
    });
  };

  if (runs(0)) Guarded([&] { text += TitleBlock(); });
  if (runs(1)) {
    Guarded([&] { text += Collect(c.operatingSystem); });
    Guarded([&] {
      const std::string updates = Collect(c.windowsUpdates);
      if (updates.size() > 1) text += updates + "\r\n";
    });
    // No guard of its own: a failure here ends the call, and the dialog
    // drops the whole step.
    text += Whole(c.secureBoot);
  }
  section(2, c.dotNetFramework);
  section(3, c.runtimeRedistributables);
  section(4, c.directX);
  section(5, c.internetExplorer);
  section(6, c.windowsInstaller);
  section(7, c.logicalDisks);
  if (runs(8)) Guarded([&] { text += Collect(c.memory); });
  section(9, c.directories);
  if (runs(10)) Guarded([&] { text += Whole(c.runningSoftware); });
  section(11, c.userAccount);
  if (runs(12)) text += WmiBlock();
  if (runs(13)) {
    text += "\r\n\r\n";
    Guarded([&] {
      text += Collect(c.devicesOfClass, std::string("USB"),
                      std::string("*** Universal Serial Bus controllers *** \r\n"), kDigcfPresent);
    });
    Guarded([&] { text += Collect(c.usbTree, std::string()); });
  }
  devices(14, "MEDIA", "*** Sound, video and game controllers *** \r\n", kDigcfPresent);
  devices(15, "Image", "*** Imaging devices *** \r\n", kDigcfPresent);
  devices(16, "Unknown", "*** Other devices *** \r\n", kDigcfPresentOfAllClasses);
  section(17, c.registryClasses);
  section(18, c.productFiles);
  section(19, c.installedSoftware);
  section(20, c.runningProcesses);
  section(21, c.fourDRequirements);
  if (runs(22)) {
    // No guard of its own: a failure here ends the call, and the dialog
    // drops the whole step. The logs can be most of the report: moved when
    // they are all of the step.
    std::string logs = Whole(c.productLogs, OwnProgramFolder());
    if (text.empty()) text = std::move(logs);
    else text += logs;
  }
  if (runs(23)) text += EventLogs();

  ProgressState& progress = Progress();
  progress.dotCount = 0;
  if (step == kGatheringSteps - 1) {
    progress.lastShownTick = 0;
    progress.dotCount = -1;
  }
  TickProgress(false);
  return text;
}

}  // namespace report

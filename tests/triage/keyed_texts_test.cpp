// Every text the triage keys on is a text the program writes: each is found
// in a report that the program's own collectors gather for one of a few
// machines, or, for the event sources, in the program's own filter tables.
// A section text changed on the program's side cannot blind the triage.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "config/event_filters.h"
#include "config/product.h"
#include "machines/gathered_report.h"
#include "machines/scanner_pc.h"
#include "platform/fake/fake_accounts.h"
#include "platform/fake/fake_event_logs.h"
#include "platform/fake/fake_file_store.h"
#include "platform/fake/fake_libraries.h"
#include "platform/fake/fake_mutexes.h"
#include "platform/fake/fake_processors.h"
#include "platform/fake/fake_registry.h"
#include "platform/fake/fake_wmi.h"
#include "triage/layout/report_texts.h"
#include "triage/layout/text_match.h"
#include "triage/layout/windows_event_texts.h"

namespace triage_test {
namespace {

using KeyedTextsTest = ScannerPcTest;

// The reports of the scanner PC and of machines that show the rarer lines.
std::string AllReports() {
  std::string all = GatherWholeReport();
  void (*changes[])() = {
      [] { fake::Wmi().failingStep = fake::WmiOpenStep::kConnect; },
      [] {
        fake::Wmi().failingStep = fake::WmiOpenStep::kConnect;
        fake::EventLogs().LogNamed("System").openable = false;
      },
      [] {
        fake::Wmi().failingStep = fake::WmiOpenStep::kConnect;
        fake::EventLogs().LogNamed("Application").openable = false;
      },
      [] {
        fake::Processors().features.clear();
        fake::Wmi().results["SELECT * FROM Win32_USBController"].clear();
      },
      [] {
        fake::Accounts() = fake::FakeAccounts();
        fake::Accounts().AddLocalUser("tech", 1);
      },
      [] {
        fake::Libraries().Add(fake::Libraries().programFolder + "RURCheckSystem.dll").loadable =
            false;
        fake::Mutexes().heldElsewhere.insert(config::kProductMutexName);
        const std::string folder = "C:\\Program Files\\KORAVEL\\Lumora II\\";
        fake::FileStore().AddFile(folder + "log2.txt", "second log\r\n");
        fake::FileStore().AddFile(folder + "quorra.log", "quorra\r\n");
      },
      // UAC that does not prompt.
      [] {
        fake::Registry().SetDword(platform::RegistryRoot::kLocalMachine,
                                  "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Policies\\System",
                                  "ConsentPromptBehaviorAdmin", 0);
      },
  };
  for (auto change : changes) {
    fake::ResetMachine();
    DescribeScannerPc();
    change();
    all += GatherWholeReport();
  }
  return all;
}

TEST_F(KeyedTextsTest, EveryKeyedTextIsOneTheProgramWrites) {
  const std::string reports = AllReports();
  std::vector<std::string> texts;
  for (const triage::SectionStart& start : triage::kSectionStarts) texts.push_back(start.line);
  // The fixed lines shown on every kind of machine the fakes describe; the
  // others (a guest, an unknown UAC state, a service pack, no OS at all) are
  // the same table's rows of the same sections.
  for (const triage::FixedLine& fixed : triage::kFixedLines) {
    const std::string text = fixed.text;
    if (text.find("Guest") != std::string::npos || text.find("unknown") != std::string::npos ||
        text.find("ervice") != std::string::npos || text.find("Cannot get OS") != std::string::npos)
      continue;
    texts.push_back(std::string(triage::TrimRight(text)));
  }
  for (const char* text :
       {triage::kReportTitlePrefix, triage::kDateLinePrefix, triage::kSeparatorLine,
        triage::kClassicFallbackLine1, triage::kClassicFallbackLine2,
        triage::kClassicFallbackLine3, triage::kMachineSummaryLine, triage::kDriversNotFound,
        triage::kFileNotFound, triage::kLoadFailed, triage::kLoadOk,
        triage::kDeviceProblemPrefix, triage::kDeviceFieldEnd, triage::kUsbRootHubPrefix,
        triage::kUsbHubPrefix, triage::kUsbDevicePrefix, triage::kUsbVendorPrefix,
        triage::kUsbProductPrefix, triage::kUsbNameEnd, triage::kDiskPrefix, triage::kDiskSize,
        triage::kDiskFree, triage::kRamTotalPrefix, triage::kRamFreePrefix,
        triage::kSwapFreePrefix, triage::kCpuCurrentSpeedPrefix, triage::kCpuUsagePrefix,
        triage::kFourDPrefix, triage::kFourDCannotLoad, triage::kOsBuildPrefix,
        triage::kSoftwareRunning, triage::kSoftwareNotRunning, triage::kProductName,
        triage::kSoftwareVersion, triage::kSoftwareInstallDate, triage::kFileVersionPrefix,
        triage::kFileSizePrefix, triage::kFileSizeEnd, triage::kFileMd5Prefix,
        triage::kFilesGroupLine, triage::kFilesDriversLine, triage::kDumpFolderPrefix,
        triage::kDumpFilePrefix, triage::kDumpTimeSeparator, triage::kDumpAnalysisSeparator,
        triage::kDumpBugcheckLine,
        triage::kProcessFiguresPrefix, triage::kEventFieldSeparator, triage::kModuleFilePrefix,
        triage::kApplicationLogFailed, triage::kSystemLogFailed, triage::kCpuLinePrefix,
        triage::kWorkingDirectoryPrefix, triage::kClassLabelPrefix, triage::kUacOn,
        triage::kUacLevelOk, triage::kUacLevelPrompts, triage::kOsProductNameLabel,
        triage::kUsbSerialPrefix, triage::kUsbStringValue, triage::kFileTimeLabel,
        triage::kNetworkLabel, triage::kMacArrow})
    texts.push_back(text);
  for (const std::string& text : texts)
    EXPECT_NE(reports.find(text), std::string::npos) << "no report holds \"" << text << "\"";
  // The kernel dumps' folder and the hardware ids' USB ids, in any letter case.
  for (const char* text :
       {triage::kKernelDumpFolder, triage::kDeviceVendorPrefix, triage::kDeviceProductPrefix})
    EXPECT_TRUE(triage::ContainsIgnoringCase(reports, text)) << text;
}

// The event sources the triage ranks are those the program's filters keep.
TEST(KeyedSourcesTest, EventSourcesAreThoseOfTheFilterTables) {
  const auto& application = config::ApplicationKeepSources;
  for (const char* source : {triage::kApplicationErrorSource, triage::kApplicationHangSource})
    EXPECT_NE(std::find_if(application.begin(), application.end(),
                           [&](const char* kept) { return std::string(kept) == source; }),
              application.end())
        << source;
  const auto& system = config::SystemKeepSources;
  for (const char* source : {triage::kSaveDumpSource, triage::kSystemErrorSource,
                             triage::kCodeIntegritySource, triage::kKernelWheaSource,
                             triage::kWheaLoggerSource, triage::kPopupSource})
    EXPECT_NE(std::find_if(system.begin(), system.end(),
                           [&](const char* kept) { return std::string(kept) == source; }),
              system.end())
        << source;
}

}  // namespace
}  // namespace triage_test

// The texts of diagsnap's report that triage keys on, exactly as the report
// writes them (before the CR LF). Lines are compared with their trailing
// blanks removed on both sides, so a report whose trailing blanks were lost
// on the way is still read.
#pragma once

#include <array>
#include <cstddef>

#include "triage/finding/finding.h"
#include "triage/finding/finding_codes.h"

namespace triage {

// The report's sections in report order.
enum class Section {
  kTitle,
  kOperatingSystem,
  kDotNet,
  kRuntimes,
  kDirectX,
  kInternetExplorer,
  kWindowsInstaller,
  kLogicalDisks,
  kMemory,
  kDirectories,
  kUserAccount,
  kWmi,
  kMachineSummary,  // in the WMI section's place when WMI failed
  kUsbControllers,
  kMediaDevices,
  kImagingDevices,
  kOtherDevices,
  kRegistryClasses,
  kFiles,
  kInstalledSoftware,
  kProcesses,
  kFourD,
  kProductLog,
  kLogFile2,
  kQuorraLog,
  kApplicationEvents,
  kSetupEvents,
  kSystemEvents,
};

struct SectionStart {
  Section section;
  int order;           // headers are taken only in this order (or again)
  const char* line;    // the line that opens the section
  const char* title;   // its name in findings and JSON
};

constexpr std::array<SectionStart, 27> kSectionStarts = {{
    {Section::kOperatingSystem, 1, "*** Operating System *** ", "Operating System"},
    {Section::kDotNet, 2, "*** Microsoft .NET Framework *** ", "Microsoft .NET Framework"},
    {Section::kRuntimes, 3, "*** Microsoft Visual C++ Redistributable Setups ***",
     "Microsoft Visual C++ Redistributable Setups"},
    {Section::kDirectX, 4, "*** DirectX *** ", "DirectX"},
    {Section::kInternetExplorer, 5, "*** Internet Explorer *** ", "Internet Explorer"},
    {Section::kWindowsInstaller, 6, "*** Windows Installer (MSI Installer) *** ",
     "Windows Installer (MSI Installer)"},
    {Section::kLogicalDisks, 7, "*** Logical Disks *** ", "Logical Disks"},
    {Section::kMemory, 8, "*** Memory ***", "Memory"},
    {Section::kDirectories, 9, "*** Directories ***", "Directories"},
    {Section::kUserAccount, 10, "*** User account ***", "User account"},
    {Section::kWmi, 11, "*** WMI INFORMATION ***", "WMI INFORMATION"},
    {Section::kMachineSummary, 11,
     "WARNING. WMI information not available. Will use other methods.",
     "Machine summary (WMI not available)"},
    {Section::kUsbControllers, 12, "*** Universal Serial Bus controllers *** ",
     "Universal Serial Bus controllers"},
    {Section::kMediaDevices, 13, "*** Sound, video and game controllers *** ",
     "Sound, video and game controllers"},
    {Section::kImagingDevices, 14, "*** Imaging devices *** ", "Imaging devices"},
    {Section::kOtherDevices, 15, "*** Other devices *** ", "Other devices"},
    {Section::kRegistryClasses, 16, "*** Registry Classes Information ***",
     "Registry Classes Information"},
    {Section::kFiles, 17, "*** Files Information ***", "Files Information"},
    {Section::kInstalledSoftware, 18, "*** Installed Software Information ***",
     "Installed Software Information"},
    {Section::kProcesses, 19, "*** Running Processes ***", "Running Processes"},
    {Section::kFourD, 20, "*** 4D ***", "4D"},
    {Section::kProductLog, 21, "*** Ultrasound software log file ***",
     "Ultrasound software log file"},
    {Section::kLogFile2, 22, "*** Log File 2 ***", "Log File 2"},
    {Section::kQuorraLog, 23, "*** Quorra Log File ***", "Quorra Log File"},
    {Section::kApplicationEvents, 24, "*** Applications Event Log Information ***",
     "Applications Event Log Information"},
    {Section::kSetupEvents, 25, "*** Setup Event Log Information ***",
     "Setup Event Log Information"},
    {Section::kSystemEvents, 26, "*** System Event Log Information ***",
     "System Event Log Information"},
}};

// The title block: an empty line, then the title, the version and the date.
constexpr char kReportTitlePrefix[] = "SYSTEM INFORMATION ";
constexpr char kReportTitleName[] = "SYSTEM INFORMATION";
// A report's title stands within its first lines.
constexpr int kTitleSearchLines = 5;
// "Current date and time: %02d.%02d.%02d  %02d:%02d:%02d "
constexpr char kDateLinePrefix[] = "Current date and time: ";
constexpr char kSeparatorLine[] = "==========================================";

// Step 23 without WMI: these lines, then the classic reader's sections,
// which open with the Application header once more.
constexpr char kClassicFallbackLine1[] = "WARNING. WMI information not available.";
constexpr char kClassicFallbackLine2[] = "Will try to get driver log data without WMI.";
constexpr char kClassicFallbackLine3[] =
    "Alternative way is to use Dureravoza Vezorur Evarera utility at Windows system tray.";
// Step 12 without WMI: this line in the inventory's place.
constexpr char kMachineSummaryLine[] =
    "WARNING. WMI information not available. Will use other methods.";

// Files Information: no driver file at all; a file that is missing or does
// not load.
constexpr char kDriversNotFound[] =
    "WARNING. ULTRASOUND SCANNER DRIVERS NOT FOUND !!! Please check if drivers package was "
    "properly installed.";
constexpr char kFileNotFound[] = "File NOT FOUND.";
constexpr char kLoadFailed[] = " LoadLibrary: FAILED. ";
constexpr char kLoadOk[] = " LoadLibrary: OK. ";

enum class Match { kWholeLine, kPrefix, kContains };

// The classic reader could not open a log: nothing follows the line.
constexpr char kApplicationLogFailed[] = "*** WARNING: Failed to open Application event log.";
constexpr char kSystemLogFailed[] = "!* WARNING: Failed to open System event log.";

// The operating-system step's whole text when it fails, without a line end.
constexpr char kOsFailure[] = "Cannot get OS information.";

// Lines that only a complete section has: the operating system's processor
// line, the directories' working folder.
constexpr char kCpuLinePrefix[] = "CPU: ";
constexpr char kWorkingDirectoryPrefix[] = "Working directory = ";
// Registry classes: a block per class, its label first.
constexpr char kClassLabelPrefix[] = "CLSID_";

// User account: UAC's state, then its level; the level line follows the
// state line.
constexpr char kUacOn[] = "UAC: ON";
constexpr char kUacUnknown[] = "UAC: status unknown";
constexpr char kUacLevelOk[] = "UAC level: OK";
constexpr char kUacLevelPrompts[] =
    "UAC level: Please turn off Windows UAC or set its value to Never notify.";

// A line the program's own sections write, and what it means.
struct FixedLine {
  Section section;
  Match match;
  const char* text;
  const char* code;
  Severity severity;
  const char* meaning;
  // Shown by every PC of a kind: one finding, whatever the number of lines.
  bool once;
};

constexpr std::array<FixedLine, 14> kFixedLines = {{
    {Section::kOperatingSystem, Match::kWholeLine,
     "WARNING. Please check if Service Pack is available and properly installed.",
     codes::kOsServicePack, Severity::kWarning, "The service pack of Windows seems to be missing.",
     false},
    {Section::kOperatingSystem, Match::kWholeLine,
     "; WARNING. Please check if Windows service pack is installed.", codes::kOsServicePack,
     Severity::kWarning, "The service pack of Windows seems to be missing.", false},
    // Every 64-bit PC says so.
    {Section::kOperatingSystem, Match::kWholeLine, "WARNING. Not a 32-bit operating system.",
     codes::kOs64Bit, Severity::kInfo, "64-bit Windows.", true},
    // Written in the section header's place, with no line end of its own.
    {Section::kTitle, Match::kPrefix, kOsFailure, codes::kOsUnknown,
     Severity::kWarning, "The operating system could not be identified.", false},
    {Section::kUserAccount, Match::kWholeLine,
     "WARNING. Please ensure that is used user account with Administrator privilegies.",
     codes::kUserRights, Severity::kWarning, "The program did not run with administrator rights.",
     true},
    {Section::kUserAccount, Match::kWholeLine, "User privilegies: Guest", codes::kUserRights,
     Severity::kWarning, "The user is a guest.", true},
    {Section::kUserAccount, Match::kWholeLine, "User privilegies: User", codes::kUserRights,
     Severity::kWarning, "The user is not an administrator.", true},
    {Section::kUserAccount, Match::kWholeLine, "User privilegies: unknown", codes::kUserRights,
     Severity::kWarning, "The user's rights could not be determined.", true},
    {Section::kWmi, Match::kWholeLine, "WARNING. SSE2 NOT SUPPORTED.", codes::kCpuNoSse2,
     Severity::kWarning, "The processor lacks SSE2.", false},
    {Section::kWmi, Match::kPrefix,
     "Check if computer really has USB 2.0 port and its drivers are properly installed !  ",
     codes::kUsbNoUsb2, Severity::kWarning, "No USB 2.0 or 3.0 controller was seen.", false},
    {Section::kMachineSummary, Match::kWholeLine, kMachineSummaryLine, codes::kWmiUnavailable,
     Severity::kWarning, "WMI was not available: the report falls back to other sources.", true},
    {Section::kApplicationEvents, Match::kWholeLine, kApplicationLogFailed,
     codes::kEventLogUnreadable,
     Severity::kWarning, "The Application event log could not be opened.", false},
    {Section::kSystemEvents, Match::kWholeLine, kSystemLogFailed, codes::kEventLogUnreadable, Severity::kWarning, "The System event log could not be opened.",
     false},
    {Section::kSystemEvents, Match::kWholeLine, "WARNING. Found old ultrasound scanner drivers.",
     codes::kDriverOld, Severity::kCritical, "Drivers of an old scanner family are installed.",
     true},
}};

// Device listings: "description ; hardware id ; ", and under a device with a
// problem, "^ Status code (dec): %d. " and the problem's name.
constexpr char kDeviceProblemPrefix[] = "^ Status code (dec): ";
constexpr char kDeviceFieldEnd[] = " ; ";
// A USB device's hardware id: "USB\\VID_xxxx&PID_yyyy...", read in lower case.
constexpr char kDeviceVendorPrefix[] = "vid_";
constexpr char kDeviceProductPrefix[] = "&pid_";
// The USB tree: "USB Root Hub: " controller "; " id, then per port, six
// blanks a level, "      USB Hub: " or "      USB Device: " and
// "VID=%4.4x; PID=%4.4x; ".
constexpr char kUsbRootHubPrefix[] = "USB Root Hub: ";
constexpr char kUsbHubPrefix[] = "USB Hub: ";
constexpr char kUsbDevicePrefix[] = "USB Device: ";
constexpr char kUsbVendorPrefix[] = "VID=";
constexpr char kUsbProductPrefix[] = "PID=";
constexpr char kUsbNameEnd[] = "; ";
constexpr size_t kUsbLevelBlanks = 6;
// A device's strings: "SerialNumber[%2.2x]" and its value after "]=".
constexpr char kUsbSerialPrefix[] = "SerialNumber[";
constexpr char kUsbStringValue[] = "]=";

// "HDD %s  -> Size: %I64d MB  Free: %I64d MB"
constexpr char kDiskPrefix[] = "HDD ";
constexpr char kDiskSize[] = "  -> Size: ";
constexpr char kDiskFree[] = " MB  Free: ";
constexpr char kMegabytes[] = " MB";
constexpr long long kLowDiskMegabytes = 2048;
constexpr long long kLowDiskPercent = 10;
// Below these the product cannot record studies, and Windows fails its
// updates and crash dumps there.
constexpr long long kCriticalDiskMegabytes = 1024;
constexpr long long kCriticalDiskPercent = 2;

// "RAM Total: %ld MB"
constexpr char kRamTotalPrefix[] = "RAM Total: ";
constexpr char kRamFreePrefix[] = "RAM Free: ";
constexpr char kSwapFreePrefix[] = "RAM + swap Free: ";
// WMI figures of the moment.
constexpr char kCpuCurrentSpeedPrefix[] = "CPU current speed: ";
constexpr char kCpuUsagePrefix[] = "CPU usage: ";
constexpr long long kLowRamMegabytes = 4096;

constexpr char kFourDPrefix[] = "RUR4D Requirements: ";
constexpr char kFourDClean[] = "OK";
// The check library could not be used: no verdict.
constexpr char kFourDCannotLoad[] = "cannot load RURCheckSystem.dll";
constexpr char kFourDNoEntry[] = "cannot get address of RUR_CheckSystem";

constexpr char kOsBuildPrefix[] = "OS build: ";
constexpr char kOsProductNameLabel[] = "Product name: ";
// WMI's network adapters: the first on the "Network: " line, each further
// one on a line of its own; each ends in " -> " and its MAC address.
constexpr char kNetworkLabel[] = "Network: ";
constexpr char kMacArrow[] = " -> ";
constexpr char kSoftwareRunning[] = "Now ultrasound scanning software is running.";
constexpr char kSoftwareNotRunning[] = "Now ultrasound scanning software is not running.";
// Installed-software lines of the product itself.
constexpr char kProductName[] = "Lumora";
constexpr char kSoftwareVersion[] = " ; Version: ";
constexpr char kSoftwareInstallDate[] = " ; Install date: ";

// Files Information: one entry per file, closed by an empty line.
constexpr char kFileVersionPrefix[] = "Version (major.minor.build.subbuild): ";
constexpr char kFileSizePrefix[] = "Size : ";
constexpr char kFileSizeEnd[] = "  bytes;";
constexpr char kFileMd5Prefix[] = "MD5: ";
// On the size line, after the size.
constexpr char kFileTimeLabel[] = "Modification time : ";
constexpr char kFilesGroupLine[] = "---";
constexpr char kFilesDriversLine[] = "Installed drivers:";
constexpr char kFilesVelnorNote[] = "NOTE. diagsnap.exe utility was executed from velnor folder.";
// Crash-dump listings: "[D] " folder, " [F] " name "; " creation time, the
// analysis framed by separator lines.
constexpr char kDumpFolderPrefix[] = "[D] ";
constexpr char kDumpFilePrefix[] = " [F] ";
constexpr char kDumpTimeSeparator[] = "; ";
constexpr char kDumpAnalysisSeparator[] = "--------------------";
// The engine's analysis names a kernel dump's stop code on this line.
constexpr char kDumpBugcheckLine[] = "Bugcheck code ";
constexpr int kRecentDumpDays = 30;
// Kernel dumps are listed from the Windows folder's "\\Minidump\\".
constexpr char kKernelDumpFolder[] = "\\minidump\\";

// Running processes: an entry per process, its second line opens with "^".
constexpr char kProcessFiguresPrefix[] = "^";

// Event lines: time " : " source " : " message...; an Application event
// that names the product's executable is followed by the description of its
// faulting modules, in "* File: " blocks.
constexpr char kEventFieldSeparator[] = " : ";
constexpr char kModuleFilePrefix[] = "* File: ";

}  // namespace triage

// The findings' codes. They are part of the program's interface: scripts,
// ticket systems and stored triage results key on them, so a code, once
// given, keeps its meaning.
#pragma once

namespace triage::codes {

// The report itself.
constexpr char kReportCut[] = "report.cut";
constexpr char kReportAmbiguousSections[] = "report.ambiguous-sections";
constexpr char kReportTooManyFindings[] = "report.too-many-findings";
// Operating system, user and machine.
constexpr char kOsVersion[] = "os.version";
constexpr char kOs64Bit[] = "os.64-bit";
constexpr char kOsServicePack[] = "os.service-pack";
constexpr char kOsUnknown[] = "os.unknown";
constexpr char kUserRights[] = "user.rights";
constexpr char kUac[] = "user.uac";
constexpr char kCpuNoSse2[] = "cpu.no-sse2";
constexpr char kUsbNoUsb2[] = "usb.no-usb2";
constexpr char kWmiUnavailable[] = "wmi.unavailable";
constexpr char kDiskLow[] = "disk.low";
constexpr char kMemoryLow[] = "memory.low";
// The product.
constexpr char kSoftwareRunning[] = "product.running";
constexpr char kProductVersion[] = "product.version";
constexpr char kProductNotInstalled[] = "product.not-installed";
constexpr char kScannerMissing[] = "scanner.missing";
constexpr char kDeviceProblem[] = "device.problem";
constexpr char kDriverMissing[] = "driver.missing";
constexpr char kDriverOld[] = "driver.old";
constexpr char kFileMissing[] = "file.missing";
constexpr char kFileLoadFailed[] = "file.load-failed";
constexpr char kDumpRecent[] = "dump.recent";
constexpr char kFourDRequirements[] = "4d.requirements";
constexpr char kFourDUnavailable[] = "4d.check-unavailable";
constexpr char kProcesses[] = "processes.count";
// Events, grouped by kind, source, event and module.
constexpr char kEventCrash[] = "event.crash";
constexpr char kEventHang[] = "event.hang";
constexpr char kEventBugcheck[] = "event.bugcheck";
constexpr char kEventCodeIntegrity[] = "event.code-integrity";
constexpr char kEventHardwareError[] = "event.hardware-error";
constexpr char kEventPopup[] = "event.popup";
constexpr char kEventDriver[] = "event.driver";
constexpr char kEventError[] = "event.error";
constexpr char kEventLogUnreadable[] = "event.log-unreadable";

}  // namespace triage::codes

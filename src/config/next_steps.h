// What the support engineer does next about a finding: one short step per
// finding code, and a more precise one per device problem number for the
// devices that show one.
#pragma once

#include <array>
#include <cstdint>

namespace config {

struct FindingNextStep {
  const char* code;  // a finding code of the triage
  const char* step;
};

constexpr std::array<FindingNextStep, 40> kFindingNextSteps = {{
    {"report.cut",
     "ask for a new report and let diagsnap finish all 24 steps; the step that was running is "
     "named above"},
    {"report.ambiguous-sections",
     "read the event-log sections by hand: a product log or an event quotes report text"},
    {"report.too-many-findings", "fix the first findings, then gather a new report"},
    {"os.version", "check that the installed product version supports this Windows"},
    {"os.64-bit", "none: the product runs on 64-bit Windows"},
    {"os.service-pack", "install the latest service pack of this Windows"},
    {"os.unknown", "ask for the Windows version of the PC (winver) and gather a new report"},
    {"user.rights", "run diagsnap again from an administrator account"},
    {"user.uac",
     "if the product's installation or updates fail, set UAC to Never notify as the "
     "installation guide asks"},
    {"cpu.no-sse2", "replace the PC: the product needs a processor with SSE2"},
    {"usb.no-usb2",
     "install the USB controller's driver, or use a PC with a USB 2.0 or 3.0 port"},
    {"wmi.unavailable",
     "repair WMI on the PC (winmgmt /verifyrepository), then gather a new report"},
    {"disk.low",
     "free space on the drive: move finished studies to the archive, empty the recycle bin"},
    {"memory.low", "add memory: the product needs at least 4 GB"},
    {"product.running", "none: for reference"},
    {"product.version", "check that this is the current release for the scanner"},
    {"product.not-installed", "install the product and its driver package"},
    {"scanner.missing",
     "connect the scanner to a USB port of the PC itself, not a hub, check its cable, then "
     "gather a new report"},
    {"scanner.unseen",
     "gather a new report on the PC itself, as administrator; if USB stays unreadable, check "
     "the USB controllers in Device Manager"},
    {"device.problem", "reinstall the driver package, then unplug and replug the device"},
    {"driver.missing", "reinstall the driver package as administrator"},
    {"driver.old",
     "uninstall the drivers of the old scanner family, then reinstall the current driver "
     "package"},
    {"file.missing", "repair the product's installation to restore the missing component"},
    {"file.load-failed",
     "repair the product's installation and the runtime redistributables it needs"},
    {"dump.recent", "send the dump file to engineering with this report"},
    {"4d.requirements",
     "update the graphics driver, or use a PC that meets the 4D rendering requirements"},
    {"4d.check-unavailable", "repair the product's installation (RURCheckSystem.dll)"},
    {"processes.count", "none: for reference"},
    {"event.crash", "send the report and the crash dump of the same time to engineering"},
    {"event.hang",
     "ask what the user was doing at that time and send the report to engineering"},
    {"event.bugcheck", "send the kernel dump of the Minidump folder to engineering"},
    {"event.code-integrity",
     "reinstall the driver package from the release media; check the disk for errors"},
    {"event.hardware-error",
     "watch for repeats; run the PC maker's hardware diagnostics if they grow"},
    {"event.hardware-fatal",
     "run the PC maker's hardware diagnostics and have the PC serviced before it scans again"},
    {"event.popup", "read the popup's text: it names the failing disk, service or program"},
    {"event.driver", "read the driver's messages together with the device findings"},
    {"event.error", "none, unless it matches the time of the fault"},
    {"event.log-unreadable",
     "gather a new report as administrator; check that the event log service runs"},
    {"device.removed",
     "check the scanner's cable and connector; move the scanner to a USB port of the PC "
     "itself, not a hub"},
    {"install.class-unregistered",
     "repair the product's installation so that it registers its components"},
}};

struct ProblemNextStep {
  uint32_t number;  // CM_PROB_*
  const char* step;
};

constexpr std::array<ProblemNextStep, 20> kProblemNextSteps = {{
    {1, "update or reinstall the device's driver"},
    {3, "close other programs and restart the PC"},
    {10,
     "unplug and replug the device on a USB port of the PC itself, not a hub; if it stays, "
     "reinstall the driver package"},
    {12, "remove other devices from that bus, or update the PC's BIOS"},
    {14, "restart the PC"},
    {18, "reinstall the driver package"},
    {19, "uninstall the device in Device Manager, then reinstall the driver package"},
    {21, "restart the PC"},
    {22, "enable the device in Device Manager"},
    {24, "reconnect the device on a USB port of the PC itself, not a hub"},
    {28, "install the product's driver package as administrator"},
    {29, "enable the device, or its port, in the PC's BIOS settings"},
    {31, "reinstall the driver package"},
    {32, "reinstall the driver package: its service was disabled"},
    {37, "reinstall the driver package and send the System events to engineering"},
    {39,
     "reinstall the driver package; check that security software does not block the driver"},
    {43,
     "move the scanner to a USB port of the PC itself, not a hub, and replug it; if it stays, "
     "replace the cable"},
    {47, "unplug and replug the device"},
    {48, "install the driver version released for this Windows"},
    {52, "install the signed driver package of the product's release"},
}};

}  // namespace config

#include "triage/layout/report_steps.h"

#include <array>

namespace triage {
namespace {

constexpr std::array<const char*, kGatheringSteps> kStepNames = {
    "the title and date",
    "Operating System",
    "Microsoft .NET Framework",
    "Microsoft Visual C++ Redistributable Setups",
    "DirectX",
    "Internet Explorer",
    "Windows Installer (MSI Installer)",
    "Logical Disks",
    "Memory",
    "Directories",
    "the running-software check",
    "User account",
    "WMI INFORMATION",
    "Universal Serial Bus controllers",
    "Sound, video and game controllers",
    "Imaging devices",
    "Other devices",
    "Registry Classes Information",
    "Files Information",
    "Installed Software Information",
    "Running Processes",
    "4D",
    "the product's log files",
    "the event logs (Application, Setup and System)",
};

}  // namespace

int StepOf(Section section) {
  switch (section) {
    case Section::kTitle:
      return 1;
    case Section::kUserAccount:
      return 12;
    case Section::kWmi:
    case Section::kMachineSummary:
      return 13;
    case Section::kProductLog:
    case Section::kLogFile2:
    case Section::kQuorraLog:
      return kProductLogStep;
    case Section::kApplicationEvents:
    case Section::kSetupEvents:
    case Section::kSystemEvents:
      return kEventLogStep;
    default:
      break;
  }
  // Every other section has a step of its own, in the sections' order (the
  // machine summary standing in the WMI section's place).
  return static_cast<int>(section) + 1;
}

const char* SectionTitle(Section section) {
  for (const SectionStart& start : kSectionStarts)
    if (start.section == section) return start.title;
  return kReportTitleName;
}

const char* StepName(int step) {
  if (step < 1 || step > kGatheringSteps) return "";
  return kStepNames[static_cast<size_t>(step - 1)];
}

}  // namespace triage

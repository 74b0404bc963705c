// The section collectors the report driver calls, one slot per section. A slot
// left empty contributes no text.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace report {

struct SectionCollectors {
  using Section = std::function<std::string()>;

  Section operatingSystem;
  Section windowsUpdates;
  // The driver's own lines, reached through slots like every section.
  Section secureBoot;
  Section runningSoftware;
  Section dotNetFramework;
  Section runtimeRedistributables;
  Section directX;
  Section internetExplorer;
  Section windowsInstaller;
  Section logicalDisks;
  Section memory;
  Section directories;
  Section userAccount;
  Section wmiInventory;
  Section machineSummary;
  // class name, header line, SetupDi flags
  std::function<std::string(const std::string&, const std::string&, uint32_t)> devicesOfClass;
  // line prefix
  std::function<std::string(const std::string&)> usbTree;
  Section registryClasses;
  Section productFiles;
  Section installedSoftware;
  Section runningProcesses;
  Section fourDRequirements;
  // program folder, ending in a backslash (empty when unknown)
  std::function<std::string(const std::string&)> productLogs;
  // System-log day window, counter of selected System events (added to)
  std::function<std::string(int, int&)> eventLogsWmi;
  // counter of selected System events (added to)
  std::function<std::string(int&)> eventLogsClassic;
};

}  // namespace report

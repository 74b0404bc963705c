// Collectors that answer with their own names, so a test sees where each
// section lands in the report.
#pragma once

#include <string>
#include <vector>

#include "report/section_collectors.h"
#include "sections/product_logs/log_files.h"
#include "sections/running_software/running_software.h"
#include "sections/secure_boot/secure_boot.h"

struct EventLogCalls {
  std::vector<int> wmiDays;
  int classicCalls = 0;
};

inline report::SectionCollectors StandInCollectors(EventLogCalls* calls = nullptr,
                                                   std::vector<int> systemEventsPerCall = {400}) {
  report::SectionCollectors c;
  const auto named = [](const char* name) { return [name] { return std::string(name); }; };
  c.operatingSystem = named("[os]");
  c.windowsUpdates = named("[updates]");
  // The driver's own lines run as they are, on the fake machine.
  c.secureBoot = [] { return sections::secure_boot::Section(); };
  c.runningSoftware = [] { return sections::running_software::Section(); };
  c.productLogs = [](const std::string& folder) { return sections::product_logs::Section(folder); };
  c.dotNetFramework = named("[dotnet]");
  c.runtimeRedistributables = named("[runtimes]");
  c.directX = named("[directx]");
  c.internetExplorer = named("[ie]");
  c.windowsInstaller = named("[msi]");
  c.logicalDisks = named("[disks]");
  c.memory = named("[memory]");
  c.directories = named("[dirs]");
  c.userAccount = named("[user]");
  c.wmiInventory = named("[wmi inventory]");
  c.machineSummary = named("[summary]");
  c.devicesOfClass = [](const std::string& cls, const std::string& header, uint32_t flags) {
    return "[devices " + cls + "|" + header + "|" + std::to_string(flags) + "]";
  };
  c.usbTree = [](const std::string& prefix) { return "[usb tree|" + prefix + "]"; };
  c.registryClasses = named("[classes]");
  c.productFiles = named("[files]");
  c.installedSoftware = named("[software]");
  c.runningProcesses = named("[processes]");
  c.fourDRequirements = named("[4d]");
  c.eventLogsWmi = [calls, systemEventsPerCall](int days, int& systemEvents) {
    size_t index = 0;
    if (calls) {
      calls->wmiDays.push_back(days);
      index = calls->wmiDays.size() - 1;
    }
    systemEvents += systemEventsPerCall[std::min(index, systemEventsPerCall.size() - 1)];
    return "[events " + std::to_string(days) + "]";
  };
  c.eventLogsClassic = [calls](int& systemEvents) {
    if (calls) ++calls->classicCalls;
    systemEvents += 5;
    return std::string("[classic events]");
  };
  return c;
}

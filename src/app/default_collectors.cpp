#include "app/default_collectors.h"

#include <memory>

#include "sections/devices/device_class_listing.h"
#include "sections/directories/directories_section.h"
#include "sections/directx/directx_section.h"
#include "sections/dotnet/dotnet_section.h"
#include "sections/event_logs/classic_event_logs.h"
#include "sections/event_logs/wmi_event_logs.h"
#include "sections/four_d/four_d_requirements.h"
#include "sections/installed_software/installed_software.h"
#include "sections/internet_explorer/internet_explorer_section.h"
#include "sections/logical_disks/logical_disks_section.h"
#include "sections/memory/memory_section.h"
#include "sections/os_version/win_info.h"
#include "sections/processes/running_processes.h"
#include "sections/product_files/files_information.h"
#include "sections/product_logs/log_files.h"
#include "sections/registry_classes/registry_classes.h"
#include "sections/running_software/running_software.h"
#include "sections/runtime_redistributables/runtime_redistributables.h"
#include "sections/secure_boot/secure_boot.h"
#include "sections/usb/usb_tree.h"
#include "sections/user_account/user_account_section.h"
#include "sections/windows_installer/windows_installer_section.h"
#include "sections/windows_updates/windows_updates.h"
#include "sections/wmi/machine_summary.h"
#include "sections/wmi/wmi_information.h"

namespace app {

using report::SectionCollectors;
using sections::directx::DXInfo;
using sections::dotnet::NetInfo;
using sections::os_version::WinInfo;
using sections::wmi::CollectMachineSummary;
using sections::wmi::CollectWmiInformation;

SectionCollectors DefaultCollectors() {
  SectionCollectors collectors;
  collectors.operatingSystem = [] {
    WinInfo info;
    return info.GetOperatingSystemInfo();
  };
  collectors.windowsUpdates = [] { return sections::windows_updates::Section(); };
  collectors.secureBoot = [] { return sections::secure_boot::Section(); };
  collectors.runningSoftware = [] { return sections::running_software::Section(); };
  collectors.productLogs = [](const std::string& programFolder) {
    return sections::product_logs::Section(programFolder);
  };
  collectors.runtimeRedistributables = [] { return sections::runtime_redistributables::Section(); };
  collectors.registryClasses = [] { return sections::registry_classes::Section(); };
  collectors.installedSoftware = [] { return sections::installed_software::Section(); };
  collectors.productFiles = [] { return sections::product_files::GetFilesInformation(); };
  collectors.runningProcesses = [] { return sections::processes::ListRunningProcesses(); };
  collectors.fourDRequirements = [] { return sections::four_d::Section(); };
  collectors.dotNetFramework = [] {
    NetInfo netInfo;
    return netInfo.GetDotNetSection();
  };
  collectors.directX = [] {
    DXInfo dxInfo;
    return dxInfo.GetDirectXSection();
  };
  collectors.internetExplorer = [] { return sections::internet_explorer::Section(); };
  collectors.windowsInstaller = [] { return sections::windows_installer::Section(); };
  collectors.logicalDisks = [] { return sections::logical_disks::Section(); };
  collectors.memory = [] { return sections::memory::Section(); };
  collectors.directories = [] { return sections::directories::Section(); };
  collectors.userAccount = [] { return sections::user_account::Section(); };
  collectors.wmiInventory = [] { return CollectWmiInformation(); };
  collectors.machineSummary = [] { return CollectMachineSummary(); };
  collectors.devicesOfClass = [](const std::string& className, const std::string& header,
                                 uint32_t flags) {
    return sections::devices::ListDevicesOfClass(className, header, flags);
  };
  collectors.usbTree = [](const std::string& prefix) { return sections::usb::ListUsbTree(prefix); };
  // The day-window retries of one gathering share what WMI gave once.
  auto wmiEvents = std::make_shared<sections::event_logs::WmiEventCache>();
  collectors.eventLogsWmi = [wmiEvents](int systemDays, int& keptSystemEvents) {
    return sections::event_logs::GetEventLogsInformationWmi(systemDays, keptSystemEvents,
                                                            *wmiEvents);
  };
  collectors.eventLogsClassic = [](int& keptSystemEvents) {
    return sections::event_logs::GetEventLogsInformationClassic(keptSystemEvents);
  };
  return collectors;
}

}  // namespace app

#include "report/section_collectors.h"

#include "sections/os/directories_section.h"
#include "sections/os/directx_section.h"
#include "sections/os/dotnet_section.h"
#include "sections/os/four_d_requirements.h"
#include "sections/os/installed_software.h"
#include "sections/os/internet_explorer_section.h"
#include "sections/os/logical_disks_section.h"
#include "sections/os/memory_section.h"
#include "sections/os/registry_classes.h"
#include "sections/os/runtime_redistributables.h"
#include "sections/os/user_account_section.h"
#include "sections/os/win_info.h"
#include "sections/os/windows_installer_section.h"
#include "sections/os/windows_updates.h"
#include "sections/processes/running_processes.h"
#include "sections/product_files/files_information.h"
#include "sections/wmi/machine_summary.h"
#include "sections/wmi/wmi_information.h"

SectionCollectors DefaultCollectors() {
  SectionCollectors collectors;
  collectors.operatingSystem = [] {
    WinInfo info;
    return info.GetOperatingSystemInfo();
  };
  collectors.windowsUpdates = [] { return WindowsUpdatesTextInComApartment(); };
  collectors.runtimeRedistributables = [] { return RuntimeRedistributablesSection(); };
  collectors.registryClasses = [] { return RegistryClassesSection(); };
  collectors.installedSoftware = [] { return InstalledSoftwareSection(); };
  collectors.productFiles = [] { return sections::product_files::GetFilesInformation(); };
  collectors.runningProcesses = [] { return sections::processes::ListRunningProcesses(); };
  collectors.fourDRequirements = [] { return FourDRequirementsSection(); };
  collectors.dotNetFramework = [] {
    NetInfo netInfo;
    return netInfo.GetDotNetSection();
  };
  collectors.directX = [] {
    DXInfo dxInfo;
    return dxInfo.GetDirectXSection();
  };
  collectors.internetExplorer = [] { return GetInternetExplorerSection(); };
  collectors.windowsInstaller = [] { return GetWindowsInstallerSection(); };
  collectors.logicalDisks = [] { return GetLogicalDisksSection(); };
  collectors.memory = [] { return GetMemorySection(); };
  collectors.directories = [] { return GetDirectoriesSection(); };
  collectors.userAccount = [] { return GetUserAccountSection(); };
  collectors.wmiInventory = [] { return CollectWmiInformation(); };
  collectors.machineSummary = [] { return CollectMachineSummary(); };
  return collectors;
}

#include "app/default_collectors.h"

#include "sections/directories/directories_section.h"
#include "sections/directx/directx_section.h"
#include "sections/dotnet/dotnet_section.h"
#include "sections/four_d/four_d_requirements.h"
#include "sections/installed_software/installed_software.h"
#include "sections/internet_explorer/internet_explorer_section.h"
#include "sections/logical_disks/logical_disks_section.h"
#include "sections/memory/memory_section.h"
#include "sections/os_version/win_info.h"
#include "sections/registry_classes/registry_classes.h"
#include "sections/runtime_redistributables/runtime_redistributables.h"
#include "sections/user_account/user_account_section.h"
#include "sections/windows_installer/windows_installer_section.h"
#include "sections/windows_updates/windows_updates.h"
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

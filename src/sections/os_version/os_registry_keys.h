// Where Windows keeps what the operating-system section reads (all under
// HKEY_LOCAL_MACHINE).
#pragma once

namespace sections::os_version {

constexpr char kCurrentVersionKey[] = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
constexpr char kProductOptionsKey[] = "System\\CurrentControlSet\\Control\\ProductOptions";
constexpr char kTerminalServerKey[] = "System\\CurrentControlSet\\Control\\Terminal Server";
constexpr char kMediaCenterKey[] = "System\\WPA\\MediaCenter";
constexpr char kTabletPcKey[] = "System\\WPA\\TabletPC";
constexpr char kNt4SecurityRollupKey[] =
    "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Hotfix\\Q246009";

}  // namespace sections::os_version

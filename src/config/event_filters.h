// Which events of the Application and System logs the report prints.
#pragma once

#include <array>

namespace config {

// Application log: these sources are printed whatever the event's type
// (whole name, exact case).
constexpr std::array<const char*, 4> ApplicationKeepSources = {
    "Application Error", "Winlogon", "Wininit", "Application Hang"};

// Application log without WMI: printed besides the sources above.
constexpr std::array<const char*, 2> kClassicApplicationExtraSources = {"Chkdsk", "DrWatson"};

// System log: sources printed, compared with the lower-cased source name.
constexpr std::array<const char*, 8> SystemKeepSources = {
    "save dump",          "microsoft-windows-codeintegrity",
    "microsoft-windows-kernel-whea", "microsoft-windows-whea-logger",
    "system error",       "system",
    "application popup",  "windows file protection"};

// The product's kernel-driver services, one per scanner model or family,
// lower case. The first two drive the older scanner family.
constexpr std::array<const char*, 32> DriverSources = {
    "kvusbscan",   "kvusbscan2",  "lmrusb",      "lmrusb2",     "lmrusb3",     "lmrglide",
    "lmrglide2",   "lmrqx",       "lmrqx2",      "lmrqx3",      "lmrcardio",   "lmrcardio2",
    "lmrlinear",   "lmrlinear2",  "lmrconvex",   "lmrconvex2",  "lmrphased",   "lmrphased2",
    "lmrendo",     "lmrendo2",    "lmrvet",      "lmrvet2",     "lmrmicro",    "lmrmicro2",
    "lmrwire",     "lmrwire2",    "lmrdock",     "lmrdock2",    "lmrprobe",    "lmrprobe2",
    "lmrbridge",   "lmrbridge2"};

// The first two driver sources: the older scanner family.
constexpr std::array<const char*, 2> OldDriverSources = {"kvusbscan", "kvusbscan2"};

// Driver sources printed under their model's name.
struct DriverDisplayName {
  const char* source;  // lower case, one of DriverSources
  const char* name;    // as printed
};
constexpr std::array<DriverDisplayName, 2> DriverDisplayNames = {{
    {"kvusbscan", "KvUsbScan"},
    {"lmrglide", "LmrGlide"},
}};

// Without WMI, System events of a source that registered no message file
// take their messages from this module (a bare file name).
constexpr const char kDriverMessageModule[] = "lmrmsg.dll";

// The product's executable: an Application event naming it gets the
// modules of its message described.
constexpr const char kProductExecutable[] = "lumora.exe";

// Day windows.
constexpr int kApplicationDays = 30;
constexpr int kClassicSystemDays = 20;
// The widest System window the report driver asks for; the events fetched
// once per gathering cover it.
constexpr int kWidestSystemDays = 20;

}  // namespace config

// This program's own name and version as the report and the window show them.
#pragma once

namespace config {

constexpr const char kProgramVersion[] = "2.2";
constexpr const char kReportTitle[] = "SYSTEM INFORMATION";
constexpr const char kWindowCaption[] = "Ultrasound System Information";
constexpr const char kLogFileName[] = "diagsnap.log";

}  // namespace config

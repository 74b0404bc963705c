// Texts of Windows' own event messages that the report copies into its
// event lines: what names the faulting program and module of a crash, the
// program of a hang, the code of a bugcheck. They are Windows', not this
// program's, and so are English Windows' texts.
#pragma once

namespace triage {

constexpr char kFaultingApplicationName[] = "Faulting application name: ";
constexpr char kFaultingModuleName[] = "Faulting module name: ";
constexpr char kExceptionCode[] = "Exception code: ";
constexpr char kFaultOffset[] = "Fault offset: ";
constexpr char kFaultingApplicationPath[] = "Faulting application path: ";
constexpr char kFaultingModulePath[] = "Faulting module path: ";
// "The program %1 version %2 stopped interacting with Windows ..."
constexpr char kHangProgramPrefix[] = "The program ";
constexpr char kHangProgramEnd[] = " version ";
// "... rebooted from a bugcheck. The bugcheck was: 0x%1 ..."
constexpr char kBugcheckWord[] = "bugcheck";
// A .NET program that ended on an unhandled exception: "Application: "
// names it, "Exception Info: " the exception's type.
constexpr char kDotNetApplication[] = "Application: ";
constexpr char kDotNetExceptionInfo[] = "Exception Info: ";
constexpr char kBugcheckCodePrefix[] = "The bugcheck was: ";

// Sources of the Application and System logs, as the report prints them
// (System sources compared lower-cased).
constexpr char kApplicationErrorSource[] = "Application Error";
constexpr char kApplicationHangSource[] = "Application Hang";
constexpr char kDotNetRuntimeSource[] = ".NET Runtime";
constexpr char kSaveDumpSource[] = "save dump";
constexpr char kSystemErrorSource[] = "system error";
constexpr char kCodeIntegritySource[] = "microsoft-windows-codeintegrity";
constexpr char kKernelWheaSource[] = "microsoft-windows-kernel-whea";
constexpr char kWheaLoggerSource[] = "microsoft-windows-whea-logger";
constexpr char kPopupSource[] = "application popup";

}  // namespace triage

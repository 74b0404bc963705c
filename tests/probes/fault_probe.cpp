// Runs the program's gathering loop and report driver on this machine with
// collectors that fail in every way a section might: hardware faults of each
// kind inside the driver's guarded pieces, a C++ exception, and, with the
// argument "step22", a fault in the driver's own code of the product log
// step, which no driver guard covers. With "dialog" it then faults in its
// own code, outside the gathering, as the dialog's code might.
//
// The log file is written to the working directory as the program writes it.
// Exit code 3 says the gathering ended and nothing reached the failure
// handler (which ends with 0).
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

#include "app/gathering.h"
#include "app/win/failure_handler.h"
#include "sections/product_logs/log_files.h"
#include "sections/running_software/running_software.h"
#include "sections/secure_boot/secure_boot.h"

namespace {

constexpr int kGathered = 3;
// The same error mode as the dialog's gathering: no system error box.
constexpr UINT kGatheringErrorMode = SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX |
                                     SEM_NOALIGNMENTFAULTEXCEPT | SEM_NOOPENFILEERRORBOX;

// Hidden from the compiler, so that the faulting code is really emitted.
volatile uintptr_t invalidAddress = 0;
volatile int zero = 0;
volatile int sink = 0;

std::string WriteToAddressZero() {
  *reinterpret_cast<volatile int*>(invalidAddress) = 1;
  return "[not reached]";
}
std::string ReadFromAddressZero() {
  sink = *reinterpret_cast<volatile int*>(invalidAddress);
  return "[not reached]";
}
std::string DivideByZero() {
  sink = 100 / zero;
  return "[not reached]";
}
std::string ExecuteIllegalInstruction() { __builtin_trap(); }
std::string RaiseInPageError() {
  ::RaiseException(EXCEPTION_IN_PAGE_ERROR, EXCEPTION_NONCONTINUABLE, 0, nullptr);
  return "[not reached]";
}
// What Wine raises for a function it exports but does not implement.
std::string RaiseUnimplementedFunction() {
  ::RaiseException(0x80000100, EXCEPTION_NONCONTINUABLE, 0, nullptr);
  return "[not reached]";
}

report::SectionCollectors FaultingCollectors() {
  report::SectionCollectors c;
  const auto named = [](const char* name) { return [name] { return std::string(name); }; };
  c.operatingSystem = named("[os]");
  c.windowsUpdates = named("[updates]");
  // The driver's own lines as the program has them.
  c.secureBoot = [] { return sections::secure_boot::Section(); };
  c.runningSoftware = [] { return sections::running_software::Section(); };
  c.productLogs = [](const std::string& folder) { return sections::product_logs::Section(folder); };
  c.dotNetFramework = DivideByZero;
  c.runtimeRedistributables = named("[runtimes]");
  c.directX = ExecuteIllegalInstruction;
  c.internetExplorer = named("[ie]");
  c.windowsInstaller = named("[msi]");
  c.logicalDisks = []() -> std::string { throw std::runtime_error("disks"); };
  c.memory = WriteToAddressZero;
  c.directories = named("[dirs]");
  c.userAccount = named("[user]");
  c.wmiInventory = RaiseUnimplementedFunction;
  c.machineSummary = named("[summary]");
  c.devicesOfClass = [](const std::string& cls, const std::string&, uint32_t) {
    if (cls == "USB") return RaiseInPageError();
    return "[devices " + cls + "]";
  };
  c.usbTree = [](const std::string&) { return std::string("[usb tree]"); };
  c.registryClasses = named("[classes]");
  c.productFiles = named("[files]");
  c.installedSoftware = named("[software]");
  c.runningProcesses = named("[processes]");
  c.fourDRequirements = named("[4d]");
  c.eventLogsWmi = [](int days, int& systemEvents) {
    systemEvents += 400;
    return "[events " + std::to_string(days) + "]";
  };
  c.eventLogsClassic = [](int&) { return ReadFromAddressZero(); };
  return c;
}

// The product log step's first instruction becomes a read of address 0.
void MakeProductLogStepFault() {
  auto* code = reinterpret_cast<unsigned char*>(&sections::product_logs::Section);
  const unsigned char readAddressZero[] = {0xA1, 0, 0, 0, 0};  // mov eax, [0]
  DWORD protection = 0;
  ::VirtualProtect(code, sizeof readAddressZero, PAGE_EXECUTE_READWRITE, &protection);
  std::memcpy(code, readAddressZero, sizeof readAddressZero);
  ::VirtualProtect(code, sizeof readAddressZero, protection, &protection);
  ::FlushInstructionCache(::GetCurrentProcess(), code, sizeof readAddressZero);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  app::InstallFailureHandler();
  ::SetErrorMode(kGatheringErrorMode);
  const std::string mode = __argc >= 2 ? __argv[1] : "";
  if (mode == "step22" || mode == "dialog") MakeProductLogStepFault();
  app::GatherWholeReport(FaultingCollectors());
  if (mode == "dialog") WriteToAddressZero();
  return kGathered;
}

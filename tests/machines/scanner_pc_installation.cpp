// The scanner PC's installation: the product's files without any driver
// file, a rendering module that does not load and a missing scan converter,
// a kernel dump and a dump of the product of the last days with the
// engine's analysis, and the processes running while the report is made.
#include <string>

#include "config/product_files.h"
#include "config/registry_classes.h"
#include "machines/product_files_machine.h"
#include "machines/scanner_pc.h"
#include "platform/fake/fake_debugger_engine.h"
#include "platform/fake/fake_environment.h"
#include "platform/fake/fake_file_store.h"
#include "platform/fake/fake_process.h"
#include "platform/fake/fake_process_snapshots.h"
#include "platform/fake/fake_process_status.h"
#include "platform/fake/fake_registry.h"
#include "platform/fake/fake_shell_folders.h"

namespace triage_test {
namespace {

using product_files_test::StageFile;
using product_files_test::StageModule;

constexpr char kSystem[] = "C:\\Windows\\system32\\";
constexpr char kProgram[] = "C:\\Program Files\\KORAVEL\\Lumora II\\";
constexpr uint32_t kExplorer = 2312;
constexpr uint32_t kMegabyte = 1024 * 1024;

// Installed on 1 March 2020; the size of a module is its bytes'. The
// product's modules carry their own file versions and the product's version.
platform::FileTime Installed() { return fake::FileTimeOf(2020, 3, 1, 9, 0, 0); }
constexpr fake::VersionNumbers kProductVersion = {2, 4, 1, 0};
std::string ModuleBytes(char fill) { return std::string(4096, fill); }

void DescribeProductFiles() {
  // This program runs from the product's folder.
  fake::Process().modulePath = std::string(kProgram) + "diagsnap.exe";
  fake::Process().words = {fake::Process().modulePath};
  for (const config::ProductFile& file : config::kSystemComponentFiles) {
    const std::string name = file.name;
    const std::string path = kSystem + name;
    if (name == "LumScanConv.dll" || file.skipIfMissing) continue;  // not installed
    if (!file.load) {
      StageFile(path, ModuleBytes('k'), Installed());
      continue;
    }
    StageModule(path, 4, 2, 1803, 7, ModuleBytes('m'), Installed(), kProductVersion);
  }
  // A dependency of the 3D renderer is missing: the loader refuses it.
  fake::Libraries().Add(std::string(kSystem) + "LumRender3D.dll").loadable = false;
  StageModule(std::string(kProgram) + "Lumora.exe", 2, 4, 1, 0, ModuleBytes('e'), Installed(),
              kProductVersion);
}

void DescribeCrashDumps() {
  fake::ShellFolders().folders[platform::kCsidlWindows] = "C:\\Windows";
  // A bugcheck three days before the report, and an older one.
  const std::string kernelDump = "C:\\Windows\\Minidump\\042120-10437-01.dmp";
  fake::FileStore().AddFile(kernelDump, "MDMP").creation =
      fake::FileTimeOf(2020, 4, 21, 6, 10, 0);
  fake::FakeDebuggerEngine::Dump& bugcheck = fake::DebuggerEngine().AddDump(kernelDump);
  bugcheck.outputs[".bugcheck"] =
      "Bugcheck code 000000D1\n"
      "Arguments 00000000`00000028 00000000`00000002 00000000`00000000 fffff801`1a2b3c4d\n";
  bugcheck.outputs["kp"] =
      " # Child-SP          RetAddr           Call Site\n"
      "00 ffff8a0c`0ea3f0e8 fffff801`2cc0b469 lmrglide+0x1c4d\n"
      "01 ffff8a0c`0ea3f0f0 fffff801`2cc07769 nt!KiPageFault+0x469\n"
      "02 ffff8a0c`0ea3f280 fffff801`2cc01234 nt!KiIdleLoop+0x44\n";
  fake::FileStore().AddFile("C:\\Windows\\Minidump\\031420-9812-01.dmp", "MDMP").creation =
      fake::FileTimeOf(2020, 3, 14, 10, 0, 0);

  // Windows Error Reporting keeps a dump of the product's crash.
  fake::Registry().SetString(platform::RegistryRoot::kLocalMachine,
                             "Software\\Microsoft\\Windows\\Windows Error Reporting\\LocalDumps",
                             "DumpFolder", "%LOCALAPPDATA%\\CrashDumps");
  fake::Environment().variables["localappdata"] = "C:\\Users\\tech\\AppData\\Local";
  const std::string productDump =
      "C:\\Users\\tech\\AppData\\Local\\CrashDumps\\Lumora.exe.4120.dmp";
  fake::FileStore().AddFile(productDump, "MDMP").creation =
      fake::FileTimeOf(2020, 4, 22, 13, 3, 12);
  fake::DebuggerEngine().AddDump(productDump).outputs["~#kb 100"] =
      " # ChildEBP RetAddr  Args to Child\n"
      "00 0019f2a4 6b2c1a3d 00000000 0b3e0040 00000280 LumRender!RenderFrame+0x4d2\n"
      "01 0019f2f0 0040b1c2 0b3e0040 00000001 00000000 LumRender!PresentScan+0x3d\n";
}

void DescribeProcesses() {
  fake::FakeProcessSnapshots& snapshots = fake::ProcessSnapshots();
  snapshots.processes = {{0, 12, "[System Process]"},
                         {4, 142, "System"},
                         {kExplorer, 71, "explorer.exe"},
                         {5120, 3, "diagsnap.exe"}};
  snapshots.modulePaths[kExplorer] = "C:\\Windows\\explorer.exe";
  snapshots.modulePaths[5120] = std::string(kProgram) + "diagsnap.exe";
  fake::FakeProcessStatus& status = fake::ProcessStatus();
  status.ids = std::vector<uint32_t>{0, 4, kExplorer, 5120};
  SetExplorerFigures(85, 2315);
  status.processes[5120] = {platform::ProcessMemory{9 * kMegabyte, 9 * kMegabyte}, 212u, 40, 31,
                            std::string(kProgram) + "diagsnap.exe"};
}

}  // namespace

void DescribeScannerPcInstallation() {
  DescribeProductFiles();
  DescribeScannerPcDumpsAndProcesses();
}

void DescribeScannerPcDumpsAndProcesses() {
  DescribeCrashDumps();
  DescribeProcesses();
}

void AddOtherProgramDump() {
  const std::string dump = "C:\\Users\\tech\\AppData\\Local\\CrashDumps\\notepad.exe.77.dmp";
  fake::FileStore().AddFile(dump, "MDMP").creation = fake::FileTimeOf(2020, 4, 23, 9, 0, 0);
  fake::DebuggerEngine().AddDump(dump).outputs["~#kb 100"] =
      "00 0019f2a4 6b2c1a3d 00000000 0b3e0040 00000280 notepad!WinMain+0x12\n";
}

void RegisterProductClasses(size_t skipped) {
  for (size_t i = 0; i < config::kRegisteredClasses.size(); ++i) {
    if (i == skipped) continue;
    const config::RegisteredClass& entry = config::kRegisteredClasses[i];
    const std::string key = std::string("CLSID\\") + entry.classId;
    fake::Registry().SetString(platform::RegistryRoot::kClassesRoot, key, "", entry.label + 6);
    fake::Registry().SetString(platform::RegistryRoot::kClassesRoot, key + "\\InprocServer32", "",
                               std::string(kSystem) + "LumFilters.ax");
  }
}

void RebuildRenderModule() {
  StageModule(std::string(kSystem) + "LumRender.dll", 4, 2, 1803, 7, ModuleBytes('n'),
              Installed(), kProductVersion);
}

void SetExplorerFigures(uint32_t workingSetMegabytes, uint32_t handles) {
  fake::ProcessStatus().processes[kExplorer] = {
      platform::ProcessMemory{workingSetMegabytes * kMegabyte, 120 * kMegabyte}, handles, 412,
      689, std::string("C:\\Windows\\explorer.exe")};
}

}  // namespace triage_test

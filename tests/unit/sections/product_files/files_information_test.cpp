// The "Files Information" section of a scanner PC, then one change per case.
#include <gtest/gtest.h>

#include "config/product_files.h"
#include "machines/machine_fixture.h"
#include "machines/product_files_machine.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_debugger_engine.h"
#include "platform/fake/fake_environment.h"
#include "platform/fake/fake_file_store.h"
#include "platform/fake/fake_file_system.h"
#include "platform/fake/fake_folder_search.h"
#include "platform/fake/fake_process.h"
#include "platform/fake/fake_registry.h"
#include "platform/fake/fake_shell_folders.h"
#include "platform/fake/fake_wow64_redirection.h"
#include "sections/product_files/files_information.h"

namespace {

using namespace product_files_test;
using sections::product_files::GetFilesInformation;
using View = fake::FakeFileStore::View;

constexpr char kDrivers[] = "C:\\Windows\\system32\\drivers\\";
constexpr char kSystem[] = "C:\\Windows\\system32\\";
constexpr char kProgram[] = "C:\\Program Files\\KORAVEL\\Lumora II\\";

std::string SizeLine() {
  return std::string("Size : 3  bytes;      ") + "  Modification time : " + kLocalWriteTime + "\r\n";
}
std::string Tail() { return SizeLine() + "MD5: " + kAbcDigest + "\r\n\r\n"; }

class FilesInformationTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    fake::Clock().now = {2026, 3, 20, 14, 0, 0};
    fake::ShellFolders().folders[platform::kCsidlWindows] = "C:\\Windows";
    fake::Process().modulePath = std::string(kProgram) + "diagsnap.exe";

    // The native drivers folder, and a stale copy only the 32-bit view shows.
    StageFile(std::string(kDrivers) + "kvlx1usb.sys").view = View::kNativeOnly;
    fake::Libraries().Add(std::string(kDrivers) + "kvlx1usb.sys").loadable = false;
    StageFile(std::string(kDrivers) + "kvlx1fpga.rbf").view = View::kNativeOnly;
    StageFile(std::string(kDrivers) + "kvlx2usb.sys").view = View::kRedirectedOnly;

    StageModule(std::string(kSystem) + "LumRender.dll", 4, 2, 1803, 7);
    StageFile(std::string(kSystem) + "LumScanConv.cl");

    fake::Registry().SetString(platform::RegistryRoot::kLocalMachine,
                               config::kPartnerApplicationKey, "InstallPath",
                               "C:\\Program Files\\Tesvoro");
    StageModule("C:\\Program Files\\Tesvoro\\TesvoroReport.exe", 7, 0, 0, 1);

    StageModule(std::string(kProgram) + "Lumora.exe", 2, 2, 0, 0);

    fake::FileStore().AddFile("C:\\Windows\\Minidump\\031726-01.dmp").creation =
        fake::FileTimeOf(2026, 3, 17, 8, 15, 30);
    fake::DebuggerEngine().AddDump("C:\\Windows\\Minidump\\031726-01.dmp");
    fake::Registry().SetString(platform::RegistryRoot::kLocalMachine,
                               "Software\\Microsoft\\Windows\\Windows Error Reporting\\LocalDumps",
                               "DumpFolder", "%LOCALAPPDATA%\\CrashDumps");
    fake::Environment().variables["localappdata"] = "C:\\Users\\tech\\AppData\\Local";
    fake::FileStore()
        .AddFile("C:\\Users\\tech\\AppData\\Local\\CrashDumps\\Lumora.exe.1200.dmp")
        .creation = fake::FileTimeOf(2026, 2, 8, 10, 0, 0);
    fake::FileStore().AddFile(std::string(kProgram) + "crashdump\\scan.log").creation =
        fake::FileTimeOf(2026, 3, 1);
  }

  static std::string Components() {
    std::string text;
    for (const config::ProductFile& file : config::kSystemComponentFiles) {
      const std::string name = file.name;
      const std::string path = kSystem + name;
      if (name == "LumRender.dll") {
        text += path + "\r\nVersion (major.minor.build.subbuild): 4.2.1803.7    LoadLibrary: OK. \r\n" +
                Tail();
      } else if (name == "LumScanConv.cl") {
        text += path + "\r\n" + Tail();
      } else if (!file.skipIfMissing) {
        text += path + "\r\nFile NOT FOUND.\r\n\r\n";
      }
    }
    return text;
  }

  static std::string Golden() {
    return "*** Files Information ***\r\n\r\n"
           "---\r\nInstalled drivers:\r\n\r\n"
           "C:\\Windows\\system32\\drivers\\kvlx1usb.sys\r\n" + Tail() +
           "C:\\Windows\\system32\\drivers\\kvlx1fpga.rbf\r\n" + Tail() +
           "---\r\n\r\n" + Components() +
           "C:\\Program Files\\Tesvoro\\TesvoroReport.exe\r\n"
           "Version (major.minor.build.subbuild): 7.0.0.1    LoadLibrary: OK. \r\n" + Tail() +
           kProgram + "Lumora.exe\r\n LoadLibrary: OK. \r\n" + Tail() +
           "\r\n"
           "[D] C:\\Windows\\Minidump\\\r\n"
           " [F] 031726-01.dmp; 2026.03.17  08:15:30\r\n"
           "--------------------\r\nC:\\Windows\\Minidump\\\\031726-01.dmp\r\n"
           ".bugcheck output\r\nkp output\r\n--------------------\r\n"
           "\r\n"
           "[D] C:\\Users\\tech\\AppData\\Local\\CrashDumps\\\r\n"
           " [F] Lumora.exe.1200.dmp; 2026.02.08  10:00:00\r\n"
           "\r\n"
           "[D] C:\\Program Files\\KORAVEL\\Lumora II\\\\crashdump\\\r\n"
           " [F] scan.log; 2026.03.01\r\n"
           "\r\n";
  }

  static std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
  }

  static void ExpectNothingLeftOpen() {
    EXPECT_EQ(fake::FileSystem().openReaders, 0);
    EXPECT_EQ(fake::Libraries().openLibraries, 0);
    EXPECT_EQ(fake::FolderSearches().openSearches, 0);
    EXPECT_EQ(fake::DebuggerEngine().openSessions, 0);
    EXPECT_EQ(fake::Registry().openKeys, 0);
    EXPECT_FALSE(fake::Wow64Redirection().off);
  }
};

TEST_F(FilesInformationTest, ScannerPc) {
  EXPECT_EQ(GetFilesInformation(), Golden());
  EXPECT_EQ(fake::Wow64Redirection().disables, 1);
  EXPECT_EQ(fake::Wow64Redirection().reverts, 1);
  ExpectNothingLeftOpen();
}

TEST_F(FilesInformationTest, NoDriverFileGivesTheWarning) {
  fake::Wow64Redirection().available = false;  // the native folder stays hidden
  std::string expected = Golden();
  const size_t begin = expected.find("C:\\Windows\\system32\\drivers\\kvlx1usb.sys");
  const size_t end = expected.find("---\r\n\r\n");
  expected.replace(begin, end - begin,
                   "C:\\Windows\\system32\\drivers\\kvlx2usb.sys\r\n" + Tail());
  EXPECT_EQ(GetFilesInformation(), expected);

  fake::FileStore().AddFile(std::string(kDrivers) + "kvlx2usb.sys").view = View::kNativeOnly;
  expected.replace(begin, expected.find("---\r\n\r\n") - begin,
                   "WARNING. ULTRASOUND SCANNER DRIVERS NOT FOUND !!! Please check if drivers "
                   "package was properly installed.\r\n");
  EXPECT_EQ(GetFilesInformation(), expected);
  ExpectNothingLeftOpen();
}

TEST_F(FilesInformationTest, StartedFromTheOlderSoftwaresFolder) {
  StageModule(std::string(kProgram) + "velnor.exe", 3, 1, 0, 9);
  EXPECT_EQ(GetFilesInformation(),
            Replace(Golden(), "\r\n[D] C:\\Windows\\Minidump",
                    std::string("NOTE. diagsnap.exe utility was executed from velnor folder.\r\n\r\n") +
                        kProgram + "velnor.exe\r\n"
                        "Version (major.minor.build.subbuild): 3.1.0.9    LoadLibrary: OK. \r\n" +
                        Tail() + "\r\n[D] C:\\Windows\\Minidump"));
}

TEST_F(FilesInformationTest, WithoutTheLocalDumpsFolderTheDriveRootIsNotListed) {
  fake::FileStore().AddFile("\\pagefile.sys");
  fake::Registry().SetString(platform::RegistryRoot::kLocalMachine,
                             "Software\\Microsoft\\Windows\\Windows Error Reporting\\LocalDumps",
                             "DumpFolder", "");
  const std::string text = GetFilesInformation();
  EXPECT_EQ(text, Replace(Golden(),
                          "[D] C:\\Users\\tech\\AppData\\Local\\CrashDumps\\\r\n"
                          " [F] Lumora.exe.1200.dmp; 2026.02.08  10:00:00\r\n",
                          ""));
  for (const std::string& pattern : fake::FolderSearches().patterns) EXPECT_NE(pattern, "\\*");
}

// The partner's folder is read into 512 bytes: a longer value names no
// folder at all, rather than one cut short.
TEST_F(FilesInformationTest, ThePartnerFolderValueFitsFiveHundredAndTwelveBytes) {
  for (const size_t length : {511u, 512u}) {
    const std::string folder = "C:\\" + std::string(length - 3, 'p');
    fake::Registry().SetString(platform::RegistryRoot::kLocalMachine,
                               config::kPartnerApplicationKey, "InstallPath", folder);
    const std::string text = GetFilesInformation();
    EXPECT_EQ(text.find(folder + "\\TesvoroReport.exe\r\nFile NOT FOUND.\r\n") !=
                  std::string::npos,
              length == 511)
        << length;
    EXPECT_EQ(text.find("TesvoroReport.exe"), length == 511 ? text.find(folder) + length + 1
                                                            : std::string::npos);
  }
}

TEST_F(FilesInformationTest, AProgramFolderPastThePathLimitListsNoFileOfIt) {
  const std::string deep = "C:\\" + std::string(250, 'p') + "\\";
  fake::Process().modulePath = deep + "diagsnap.exe";
  StageModule(deep + "Lumora.exe", 2, 2, 0, 0);
  StageModule(deep + "Lumora.ex", 2, 2, 0, 0);  // what a path cut short would name
  const std::string text = GetFilesInformation();
  EXPECT_EQ(text.find(deep + "Lumora.ex"), std::string::npos);
  ExpectNothingLeftOpen();
}

}  // namespace
